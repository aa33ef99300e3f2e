#pragma once

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "tests/player/SoundFiles.h"

namespace mirelda::test {

// A way to record speech with GStreamer's own encoders, for the formats
// that people bring to be transcribed.
struct SpeechFormat {
  std::string name;       // the test's name and the file's stem
  std::string extension;  // with the dot
  // Elements between raw audio and the file sink; video formats add their
  // picture here and end in a muxer named "mux".
  std::string encoder;
  std::vector<std::string> elements;  // the GStreamer elements it needs
  std::string header = {};  // written ahead of what the encoder writes
};

const std::vector<SpeechFormat>& SpeechFormats();
// Names the format in test output.
void PrintTo(const SpeechFormat& format, std::ostream* out);

// Recordings of some thirty seconds of speech spoken by espeak-ng, made on
// first request and kept for the rest of the test program.
class SpeechFiles {
 public:
  static SpeechFiles& Get();
  // What is missing to make `format` (a tool, an element), or empty.
  static std::string Missing(const SpeechFormat& format);
  const std::string& Of(const SpeechFormat& format);

 private:
  const std::string& Speech();

  TempDir dir_;
  std::string speech_;
  std::map<std::string, std::string> made_;
};

}  // namespace mirelda::test
