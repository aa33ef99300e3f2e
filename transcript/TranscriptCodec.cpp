#include "transcript/TranscriptCodec.h"

namespace mirelda {

DecodedTranscript DecodeTranscript(std::string_view bytes) { return {std::string(bytes), TextEncoding::Utf8}; }
std::string EncodeTranscript(std::string_view text, TextEncoding) { return std::string(text); }

}  // namespace mirelda
