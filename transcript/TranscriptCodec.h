#pragma once

#include <string>
#include <string_view>

namespace mirelda {

enum class TextEncoding { Utf8, Latin1 };

struct DecodedTranscript {
  std::string text;  // UTF-8, line breaks as '\n'
  TextEncoding encoding = TextEncoding::Utf8;
};

// File bytes to text-area text.
DecodedTranscript DecodeTranscript(std::string_view bytes);
// Text-area text to file bytes, in `preferred` when every character fits it.
std::string EncodeTranscript(std::string_view text, TextEncoding preferred);

}  // namespace mirelda
