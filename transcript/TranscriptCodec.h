#pragma once

#include <string>
#include <string_view>

namespace mirelda {

enum class TextEncoding { Utf8, Latin1 };

struct DecodedTranscript {
  std::string text;  // UTF-8, line breaks as '\n'
  TextEncoding encoding = TextEncoding::Utf8;
};

struct EncodedTranscript {
  std::string bytes;  // line breaks as CR LF
  TextEncoding encoding = TextEncoding::Utf8;
};

// File bytes to text-area text. The text ends at the first zero byte; every
// CR LF, lone CR and lone LF becomes one '\n'. The bytes are read as UTF-8
// when they are strictly valid UTF-8, otherwise as Latin-1.
DecodedTranscript DecodeTranscript(std::string_view bytes);

// Text-area text (UTF-8) to file bytes, in `preferred` when every character
// fits it, otherwise in UTF-8. Every '\n', CR LF or lone CR becomes CR LF; no
// line break is added at the end and no byte-order mark is written.
EncodedTranscript EncodeTranscript(std::string_view text, TextEncoding preferred);

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsValidUtf8(std::string_view bytes);

}  // namespace mirelda
