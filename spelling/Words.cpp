#include "spelling/Words.h"

namespace mirelda {

namespace {

struct Range {
  char16_t first;
  char16_t last;
};

// The non-letters above Latin-1's own letters: general punctuation, symbols,
// arrows and shapes, CJK punctuation, surrogates, private use, and the
// punctuation among the full-width forms.
constexpr Range kNotLetters[] = {
    {0x00D7, 0x00D7}, {0x00F7, 0x00F7}, {0x2000, 0x2BFF}, {0x2E00, 0x2E7F}, {0x3000, 0x303F}, {0xD800, 0xF8FF},
    {0xFE10, 0xFE6F}, {0xFF00, 0xFF0F}, {0xFF1A, 0xFF20}, {0xFF3B, 0xFF40}, {0xFF5B, 0xFF65}, {0xFFF0, 0xFFFF},
};

bool IsJoiner(char16_t c) { return c == u'\'' || c == u'\u2019' || c == u'-' || c == u'\u2010'; }

// Whether the character at `at` belongs to a word, a joiner counting only
// between two word characters.
bool InWord(std::u16string_view line, std::size_t at) {
  if (IsWordCharacter(line[at])) return true;
  return IsJoiner(line[at]) && at > 0 && at + 1 < line.size() && IsWordCharacter(line[at - 1]) &&
         IsWordCharacter(line[at + 1]);
}

}  // namespace

bool IsWordCharacter(char16_t c) {
  if (c < 0x80) return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
  if (c < 0xC0) return false;  // Latin-1's spaces, signs and punctuation
  for (const Range& range : kNotLetters) {
    if (c >= range.first && c <= range.last) return false;
  }
  return true;
}

std::vector<WordSpan> WordsOf(std::u16string_view line) {
  std::vector<WordSpan> words;
  std::size_t at = 0;
  while (at < line.size()) {
    if (!IsWordCharacter(line[at])) {
      ++at;
      continue;
    }
    const std::size_t begin = at;
    while (at < line.size() && InWord(line, at)) ++at;
    words.push_back({begin, at});
  }
  return words;
}

std::optional<WordSpan> WordAround(std::u16string_view line, std::size_t position) {
  if (position > line.size()) return std::nullopt;
  // A joiner next to a word character counts here, so that "don'" being
  // typed is still the word being typed.
  const auto touches = [&](std::size_t at) {
    return IsWordCharacter(line[at]) ||
           (IsJoiner(line[at]) &&
            ((at > 0 && IsWordCharacter(line[at - 1])) || (at + 1 < line.size() && IsWordCharacter(line[at + 1]))));
  };
  std::size_t begin = position;
  while (begin > 0 && touches(begin - 1)) --begin;
  std::size_t end = position;
  while (end < line.size() && touches(end)) ++end;
  if (begin == end) return std::nullopt;
  return WordSpan{begin, end};
}

}  // namespace mirelda
