#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "spelling/Words.h"

namespace mirelda {

// Where a line of the text area stops short of the real line: a line too
// long for the text area is held in pieces, and a piece may begin or end
// inside a word, which then is no word to check.
struct LineEdges {
  bool wordGoesOnBefore = false;
  bool wordGoesOnAfter = false;
};

// Which words of a line are for the dictionary. Not checked: numbers and
// words with digits ("mp3", "2nd"), timestamps in any format that is read
// as one, web and e-mail addresses, and the labels the user writes before
// what a speaker says ("Interviewer:"), which are names, not words.
class WordsToCheck {
 public:
  // Texts whose every occurrence is left unchecked, as typed (case counts).
  void SetSkippedLabels(std::vector<std::u16string> labels);

  std::vector<WordSpan> In(std::u16string_view line, LineEdges edges = {}) const;

 private:
  std::vector<std::u16string> labels_;
};

// Words longer than this are no words anyone types; a dictionary would
// refuse them anyway.
inline constexpr std::size_t kLongestWord = 64;

}  // namespace mirelda
