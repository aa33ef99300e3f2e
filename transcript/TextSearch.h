#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mirelda {

// Finding in the transcript's text as the file holds it: '\n' between
// lines, whatever the text area does with long lines on screen. The text
// is UTF-16, the text area's own units, so offsets pass between the two
// without conversion.

struct SearchOptions {
  // Otherwise letters match whatever their case (simple Unicode case
  // folding, one character for one).
  bool matchCase = false;
  // A match neither starts right after nor ends right before a letter or a
  // digit.
  bool wholeWords = false;
};

enum class SearchDirection { Forward, Backward };

struct TextMatch {
  std::size_t start = 0;
  std::size_t length = 0;
  // The search went past the end (or, backward, the start) and came round.
  bool wrapped = false;
  friend bool operator==(const TextMatch&, const TextMatch&) = default;
};

// Forward: the first match that starts at or after `from`. Backward: the
// last match that starts before `from`. Either comes round to the other end
// when there is none that way. An empty `needle` matches nothing.
std::optional<TextMatch> FindInText(std::u16string_view text, std::u16string_view needle,
                                    const SearchOptions& options, std::size_t from, SearchDirection direction);

// The length of the match of `needle` that starts at `at`, if one does.
std::optional<std::size_t> MatchAt(std::u16string_view text, std::u16string_view needle,
                                   const SearchOptions& options, std::size_t at);

// Every match, left to right, none overlapping the one before: what
// Replace all replaces.
std::vector<TextMatch> AllMatches(std::u16string_view text, std::u16string_view needle, const SearchOptions& options);

}  // namespace mirelda
