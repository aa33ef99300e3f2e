/*
 * Searches UTF-16 text by trying each possible start in turn. FindInText and AllMatches hand Scan
 * a range of starts; Scan drops most of them by their first unit and lets MatchAt decide the rest,
 * and MatchAt also gives the length. Without matchCase, both sides are folded one code point at a
 * time through tables that are built on first use and shared from then on. The range limits only
 * where a match starts, so its end may lie beyond it.
 */
#include "transcript/TextSearch.h"

#include <algorithm>
#include <array>
#include <memory>

#include <locale.h>  // newlocale, towlower_l: the C library's Unicode tables
#include <wctype.h>

namespace mirelda {

namespace {

constexpr std::size_t kBmpSize = 0x10000;

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit < 0xDC00; }
bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit < 0xE000; }

struct CodePoint {
  char32_t value;
  std::size_t units;
};

// Needs `at` inside the text. A surrogate without its partner comes back as its own value with one
// unit, so a caller that adds `units` moves on even in malformed text. The pair D83D DE00 gives
// 0x10000 + 0xF400 + 0x200 = 0x1F600, two units.
CodePoint DecodeAt(std::u16string_view text, std::size_t at) {
  const char16_t unit = text[at];
  if (IsHighSurrogate(unit) && at + 1 < text.size() && IsLowSurrogate(text[at + 1])) {
    return {0x10000 + ((char32_t{unit} - 0xD800) << 10) + (char32_t{text[at + 1]} - 0xDC00), 2};
  }
  return {unit, 1};
}

// The code point that ends right before `at`.
char32_t DecodeBefore(std::u16string_view text, std::size_t at) {
  // Needs `at` above 0, which AtWordEdges checks before it calls.
  if (at >= 2 && IsLowSurrogate(text[at - 1]) && IsHighSurrogate(text[at - 2])) return DecodeAt(text, at - 2).value;
  return text[at - 1];
}

// The C library's character tables under its built-in UTF-8 locale, read
// once into tables for the Basic Multilingual Plane, where a search spends
// nearly all its time; the rare character beyond it is looked up each time.
class CharacterTables {
 public:
  // newlocale returns null when it fails; the tables are then filled by the ASCII rules of the two
  // slow functions.
  CharacterTables() : locale_(newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr))) {
    for (std::size_t c = 0; c < kBmpSize; ++c) {
      const auto unit = static_cast<char16_t>(c);
      const char32_t folded = FoldSlow(unit);
      // A table entry is a single unit, so a character whose folded form would not fit keeps its
      // own value, and so does half of a pair, which is no letter by itself.
      fold_[c] = folded < kBmpSize && !IsHighSurrogate(unit) && !IsLowSurrogate(unit) ? static_cast<char16_t>(folded)
                                                                                        : unit;
      word_[c] = IsWordSlow(unit);
    }
  }
  ~CharacterTables() {
    if (locale_ != nullptr) freelocale(locale_);
  }
  // A copy would free the same locale a second time.
  CharacterTables(const CharacterTables&) = delete;
  CharacterTables& operator=(const CharacterTables&) = delete;

  char32_t Fold(char32_t c) const { return c < kBmpSize ? fold_[c] : FoldSlow(c); }
  char16_t FoldUnit(char16_t unit) const { return fold_[unit]; }
  bool IsWord(char32_t c) const { return c < kBmpSize ? word_[c] : IsWordSlow(c); }

 private:
  // Without the locale (a C library built without it) only ASCII folds.
  char32_t FoldSlow(char32_t c) const {
    if (c >= 'A' && c <= 'Z') return c + ('a' - 'A');
    if (locale_ == nullptr || c < 0x80) return c;
    return static_cast<char32_t>(towlower_l(static_cast<wint_t>(c), locale_));
  }
  bool IsWordSlow(char32_t c) const {
    if (c < 0x80 || locale_ == nullptr) {
      return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    }
    return iswalnum_l(static_cast<wint_t>(c), locale_) != 0;
  }

  locale_t locale_;
  std::array<char16_t, kBmpSize> fold_{};
  std::array<bool, kBmpSize> word_{};
};

const CharacterTables& Tables() {
  // The first call builds the tables, once even if several threads arrive together.
  static const auto tables = std::make_unique<CharacterTables>();
  return *tables;
}

// Looks only at the characters just outside the match; the start and the end of the text count as
// edges. In "cat, cats" a search for "cat" passes at 0 and fails at 5, where an "s" follows.
bool AtWordEdges(std::u16string_view text, std::size_t start, std::size_t end) {
  const CharacterTables& tables = Tables();
  if (start > 0 && tables.IsWord(DecodeBefore(text, start))) return false;
  return end >= text.size() || !tables.IsWord(DecodeAt(text, end).value);
}

// Needle and text advance by their own unit counts, and the result is the number of text units
// covered. Text that runs out before the needle is no match.
std::optional<std::size_t> FoldedMatchLength(std::u16string_view text, std::u16string_view needle, std::size_t at) {
  const CharacterTables& tables = Tables();
  std::size_t t = at;
  for (std::size_t n = 0; n < needle.size();) {
    if (t >= text.size()) return std::nullopt;
    const CodePoint wanted = DecodeAt(needle, n);
    const CodePoint found = DecodeAt(text, t);
    if (tables.Fold(wanted.value) != tables.Fold(found.value)) return std::nullopt;
    n += wanted.units;
    t += found.units;
  }
  return t - at;
}

// The first (or, backward, the last) match starting in [begin, end). A
// quick test of the first unit lets the full comparison run only where it
// might succeed.
std::optional<std::size_t> Scan(std::u16string_view text, std::u16string_view needle, const SearchOptions& options,
                                std::size_t begin, std::size_t end, SearchDirection direction) {
  end = std::min(end, text.size());
  // Returns before needle[0] is read for an empty range; an empty needle has to be turned away by
  // the caller.
  if (begin >= end) return std::nullopt;
  const CharacterTables& tables = Tables();
  // A needle that starts beyond the Basic Multilingual Plane is compared
  // in full everywhere.
  const bool caseless = !options.matchCase && !IsHighSurrogate(needle[0]);
  const bool exact = options.matchCase;
  const char16_t first = caseless ? static_cast<char16_t>(tables.Fold(needle[0])) : needle[0];
  const char16_t* units = text.data();
  auto mayStart = [&](std::size_t at) {
    const char16_t unit = units[at];
    if (exact) return unit == first;
    // A high surrogate is let through because one unit cannot tell what the whole pair folds to;
    // MatchAt compares the full character.
    if (caseless) return tables.FoldUnit(unit) == first || IsHighSurrogate(unit);
    return true;
  };
  if (direction == SearchDirection::Forward) {
    for (std::size_t at = begin; at < end; ++at) {
      if (mayStart(at) && MatchAt(text, needle, options, at)) return at;
    }
  } else {
    // Compares before it decrements, so the first start tried is end - 1 and the unsigned index is
    // not used after passing `begin`, even when that is 0.
    for (std::size_t at = end; at-- > begin;) {
      if (mayStart(at) && MatchAt(text, needle, options, at)) return at;
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::size_t> MatchAt(std::u16string_view text, std::u16string_view needle, const SearchOptions& options,
                                   std::size_t at) {
  if (needle.empty() || at >= text.size()) return std::nullopt;
  std::optional<std::size_t> length;
  if (options.matchCase) {
    // substr stops at the end of the text, so a needle longer than what remains compares unequal.
    if (text.substr(at, needle.size()) == needle) length = needle.size();
  } else {
    length = FoldedMatchLength(text, needle, at);
  }
  if (!length) return std::nullopt;
  // Never half of a character beyond the Basic Multilingual Plane.
  if (at > 0 && IsLowSurrogate(text[at]) && IsHighSurrogate(text[at - 1])) return std::nullopt;
  if (options.wholeWords && !AtWordEdges(text, at, at + *length)) return std::nullopt;
  return length;
}

std::optional<TextMatch> FindInText(std::u16string_view text, std::u16string_view needle,
                                    const SearchOptions& options, std::size_t from, SearchDirection direction) {
  if (needle.empty()) return std::nullopt;
  from = std::min(from, text.size());
  const bool forward = direction == SearchDirection::Forward;
  // The two scans split the starts at `from`, so none is tried twice. With `from` 5 in 12 units,
  // forward tries 5 to 11, then 0 to 4; backward tries 4 down to 0, then 11 down to 5.
  auto found = forward ? Scan(text, needle, options, from, text.size(), direction)
                       : Scan(text, needle, options, 0, from, direction);
  bool wrapped = false;
  if (!found) {
    found = forward ? Scan(text, needle, options, 0, from, direction)
                    : Scan(text, needle, options, from, text.size(), direction);
    wrapped = true;
  }
  if (!found) return std::nullopt;
  // Scan returns only starts that MatchAt accepted with these same arguments, so the length is
  // there to dereference.
  return TextMatch{*found, *MatchAt(text, needle, options, *found), wrapped};
}

std::vector<TextMatch> AllMatches(std::u16string_view text, std::u16string_view needle, const SearchOptions& options) {
  std::vector<TextMatch> matches;
  if (needle.empty()) return matches;
  std::size_t at = 0;
  while (const auto start = Scan(text, needle, options, at, text.size(), SearchDirection::Forward)) {
    const std::size_t length = *MatchAt(text, needle, options, *start);
    matches.push_back(TextMatch{*start, length, false});
    // The needle is not empty, so each match is at least one unit long and the loop moves on. "aa"
    // in "aaaaa" gives matches at 0 and 2, and the last "a" is left over.
    at = *start + length;
  }
  return matches;
}

}  // namespace mirelda
