/*
 * Picks one dictionary tag by trying weaker and weaker matches, returning at the first that hits.
 * Each result is a copy of an entry in the list, so the list's order decides between dictionaries
 * of one language.
 */
#include "spelling/LanguageChoice.h"

#include <algorithm>

namespace mirelda {

namespace {

// Without a separator find_first_of gives npos, and the whole tag is the language.
std::string_view LanguageOf(std::string_view tag) { return tag.substr(0, tag.find_first_of("_-")); }

std::optional<std::string> Exactly(const std::vector<std::string>& installed, std::string_view tag) {
  const auto found = std::find(installed.begin(), installed.end(), tag);
  if (tag.empty() || found == installed.end()) return std::nullopt;
  return *found;
}

// The tag itself, else the first of the same language.
std::optional<std::string> Nearest(const std::vector<std::string>& installed, std::string_view tag) {
  if (auto exact = Exactly(installed, tag)) return exact;
  const std::string_view language = LanguageOf(tag);
  const auto found = std::find_if(installed.begin(), installed.end(),
                                  [&](const std::string& each) { return LanguageOf(each) == language; });
  if (language.empty() || found == installed.end()) return std::nullopt;
  return *found;
}

}  // namespace

std::optional<std::string> LanguageToUse(const std::vector<std::string>& installed, std::string_view chosen,
                                         std::string_view system) {
  // Keeps front() at the end valid.
  if (installed.empty()) return std::nullopt;
  // Exact only: with "de_AT" chosen and just "de_DE" installed, the system's language decides
  // next.
  if (auto kept = Exactly(installed, chosen)) return kept;
  // "C" and "POSIX" say nothing of a language.
  if (system != "C" && system != "POSIX") {
    if (auto own = Nearest(installed, system)) return own;
  }
  if (auto english = Nearest(installed, "en_US")) return english;
  return installed.front();
}

}  // namespace mirelda
