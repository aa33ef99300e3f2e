// Any file opened as a transcript and saved straight back must come out as
// the same bytes up to its first zero byte, with every line end made CR LF,
// whether decoded in place or from a copy and saved whole or in pieces;
// opening the saved file again must give the same text.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "transcript/TranscriptCodec.h"

namespace {

// Worked out byte by byte, independently of the codec's own scanning.
std::string SavedBytes(std::string_view file) {
  std::string saved;
  for (std::size_t i = 0; i < file.size() && file[i] != '\0'; ++i) {
    if (file[i] == '\r' || file[i] == '\n') {
      saved += "\r\n";
      if (file[i] == '\r' && i + 1 < file.size() && file[i + 1] == '\n') ++i;
    } else {
      saved += file[i];
    }
  }
  return saved;
}

void Require(bool holds, const char* law) {
  if (holds) return;
  std::fprintf(stderr, "transcript round trip broken: %s\n", law);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view file(reinterpret_cast<const char*>(data), size);
  const mirelda::DecodedTranscript opened = mirelda::DecodeTranscript(file);
  Require(opened.text.find_first_of(std::string_view("\r\0", 2)) == std::string::npos,
          "the text holds a CR or a zero byte");
  Require(mirelda::IsValidUtf8(opened.text), "the text is not UTF-8");

  const mirelda::EncodedTranscript saved = mirelda::EncodeTranscript(opened.text, opened.encoding);
  Require(saved.bytes == SavedBytes(file), "saved bytes differ from the file with CR LF line ends");
  Require(saved.encoding == opened.encoding, "saved in another encoding than the file was read in");

  const mirelda::DecodedTranscript inPlace = mirelda::DecodeTranscript(std::string(file));
  Require(inPlace.text == opened.text && inPlace.encoding == opened.encoding,
          "decoding in place reads another text than decoding a copy");

  // Saving piece by piece, cut between two characters, writes the same bytes.
  std::size_t cut = opened.text.empty() ? 0 : size % (opened.text.size() + 1);
  while (cut < opened.text.size() && (static_cast<unsigned char>(opened.text[cut]) & 0xC0) == 0x80) ++cut;
  mirelda::TranscriptEncoder encoder(saved.encoding);
  std::string pieces;
  encoder.Encode(std::string_view(opened.text).substr(0, cut), pieces);
  encoder.Encode(std::string_view(opened.text).substr(cut), pieces);
  Require(pieces == saved.bytes, "saving in pieces writes other bytes");

  const mirelda::DecodedTranscript reopened = mirelda::DecodeTranscript(saved.bytes);
  Require(reopened.text == opened.text, "reopening the saved file gives another text");
  Require(reopened.encoding == opened.encoding, "reopening the saved file reads another encoding");
  return 0;
}
