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
// The same, reusing the bytes' memory for the text when they are UTF-8, so a
// large file is not held twice.
DecodedTranscript DecodeTranscript(std::string&& bytes);

// Text-area text (UTF-8) to file bytes, in `preferred` when every character
// fits it, otherwise in UTF-8. Every '\n', CR LF or lone CR becomes CR LF; no
// line break is added at the end and no byte-order mark is written.
EncodedTranscript EncodeTranscript(std::string_view text, TextEncoding preferred);

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsValidUtf8(std::string_view bytes);

// Every character of the UTF-8 text is at most U+00FF.
bool FitsLatin1(std::string_view text);

// EncodeTranscript for a text handed over in pieces, so that saving never
// holds a large text whole. Each piece ends between two characters; a CR LF
// may be split between pieces. The caller chooses the encoding (Latin-1 only
// for text that FitsLatin1).
class TranscriptEncoder {
 public:
  explicit TranscriptEncoder(TextEncoding encoding) : encoding_(encoding) {}
  TextEncoding Encoding() const { return encoding_; }
  // Appends the bytes of the next piece to `out`.
  void Encode(std::string_view piece, std::string& out);

 private:
  TextEncoding encoding_;
  // The piece before ended with a CR, already written as CR LF.
  bool afterCr_ = false;
};

}  // namespace mirelda
