#pragma once

#include <cstddef>
#include <iterator>
#include <span>
#include <string>
#include <string_view>

namespace mirelda::bench {

// Dictation-like text of exactly `size` bytes: `words` in a fixed scattered
// order, fourteen to a line, a paragraph break every fifth line. With
// `lineBreak` empty it is all one line.
inline std::string MadeTranscript(std::size_t size, std::span<const char* const> words, std::string_view lineBreak) {
  std::string text;
  text.reserve(size + 200);
  std::size_t word = 0;
  std::size_t line = 0;
  while (text.size() < size) {
    for (std::size_t w = 0; w < 14; ++w) {
      text += words[(word * 7 + w) % words.size()];
      text += ' ';
      ++word;
    }
    if (!lineBreak.empty()) {
      text += lineBreak;
      if (++line % 5 == 0) text += lineBreak;
    }
  }
  text.resize(size);
  return text;
}

}  // namespace mirelda::bench
