#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mirelda {

// The words of a line of the transcript, in UTF-16 code units as the text
// area holds them, so that a word's place is its place on screen.
struct WordSpan {
  std::size_t begin = 0;
  std::size_t end = 0;
  friend bool operator==(const WordSpan&, const WordSpan&) = default;
};

// A letter of any script, an accent that goes with one, or a digit: what
// words are made of. Punctuation, symbols, spaces and the characters
// beyond the Basic Multilingual Plane (emoji, mostly) are not.
bool IsWordCharacter(char16_t c);

// Every word of `line`, in order. A word is a run of word characters; an
// apostrophe (' or U+2019) or a hyphen between two of them joins the run
// ("don't", "rock'n'roll", "well-known"), so quotes and dashes around a
// word are left out of it.
std::vector<WordSpan> WordsOf(std::u16string_view line);

// The word that `position` is in or touches at either end, with any
// apostrophe or hyphen at its ends: the word being typed there.
std::optional<WordSpan> WordAround(std::u16string_view line, std::size_t position);

}  // namespace mirelda
