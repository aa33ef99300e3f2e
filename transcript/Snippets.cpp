/*
 * Expands a snippet in one left-to-right pass: the timestamp is formatted once, and the text
 * between time fields is copied over unchanged.
 */
#include "transcript/Snippets.h"

namespace mirelda {

std::string ExpandSnippet(std::string_view snippet, std::optional<std::int64_t> timeMs, TimestampFormat format) {
  const std::string stamp = timeMs ? FormatTimestamp(*timeMs, format) : std::string();
  std::string expanded;
  expanded.reserve(snippet.size() + stamp.size());
  std::size_t at = 0;
  for (std::size_t field = snippet.find(kSnippetTimeField); field != std::string_view::npos;
       field = snippet.find(kSnippetTimeField, at)) {
    expanded.append(snippet.substr(at, field - at));
    expanded += stamp;
    // The search goes on behind the field, so the stamp put in is not searched itself.
    at = field + kSnippetTimeField.size();
  }
  expanded.append(snippet.substr(at));
  return expanded;
}

}  // namespace mirelda
