/*
 * Finds the misspelt words of a UTF-16 line: the rules pick the words, the cache answers for those
 * it knows, and the checker is asked about the rest in UTF-8. Spans stay in the line's UTF-16
 * units throughout, as only the text handed to the checker is converted.
 */
#include "spelling/Misspellings.h"

namespace mirelda {

namespace {

// Enough for every word of a long transcript many times over; past it the
// cache starts again rather than grow without end.
constexpr std::size_t kMostVerdicts = 200'000;

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    // U+00E9 gives 0xC3 0xA9: the top bits go in the lead byte, the low six in the next.
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

bool IsHigh(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLow(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

}  // namespace

std::string ToUtf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (IsHigh(c) && i + 1 < text.size() && IsLow(text[i + 1])) {
      // 0xD83D 0xDE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
      AppendUtf8(out, 0x10000 + ((static_cast<char32_t>(c) - 0xD800) << 10) + (text[i + 1] - 0xDC00));
      ++i;
    } else {
      AppendUtf8(out, IsHigh(c) || IsLow(c) ? char32_t{0xFFFD} : char32_t{c});
    }
  }
  return out;
}

bool CachedVerdicts::IsCorrect(std::u16string_view word) {
  if (const auto known = verdicts_.find(word); known != verdicts_.end()) return known->second;
  // Clearing comes before the insert, so the map never holds more than kMostVerdicts.
  if (verdicts_.size() >= kMostVerdicts) verdicts_.clear();
  const bool correct = checker_.IsCorrect(ToUtf8(word));
  // The key is a copy, since the view points into a line that may change.
  verdicts_.emplace(std::u16string(word), correct);
  return correct;
}

std::vector<WordSpan> Misspellings(std::u16string_view line, const WordsToCheck& rules, CachedVerdicts& verdicts,
                                   LineEdges edges, std::optional<WordSpan> typing) {
  std::vector<WordSpan> wrong;
  for (const WordSpan& word : rules.In(line, edges)) {
    // Touching counts as typing: with typing at 4 to 7, a word at 0 to 4 is skipped too.
    if (typing && word.begin <= typing->end && typing->begin <= word.end) continue;
    if (!verdicts.IsCorrect(line.substr(word.begin, word.end - word.begin))) wrong.push_back(word);
  }
  return wrong;
}

}  // namespace mirelda
