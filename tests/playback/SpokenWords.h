#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace mirelda::testing {

// A recording made for finding pauses: words spoken by espeak-ng, each cut
// to where its sound is, laid out with silences of known place and length,
// and noise mixed in at a chosen signal-to-noise ratio.
struct SpokenRecording {
  int sampleRate = 0;
  std::vector<float> samples;
  // Where each word's sound is, in milliseconds.
  struct Span {
    std::int64_t beginMs;
    std::int64_t endMs;
  };
  std::vector<Span> words;
  // Every stretch between words, the silence before the first word and
  // after the last included.
  std::vector<Span> silences;
};

enum class Noise { None, Pink, Brown };

// The words come from espeak-ng, which must be installed. `gapsMs` has one
// more entry than `words`: the silence before each word, then after the
// last. The noise's power is the speech's (over the words only) less `snrDb`.
SpokenRecording MakeSpokenRecording(const std::vector<std::string>& words, const std::vector<int>& gapsMs,
                                    Noise noise, double snrDb);

// Writes the recording as a 16-bit mono WAV file.
void WriteWav(const std::string& path, const SpokenRecording& recording);

// Whether espeak-ng can be run here.
bool CanSpeak();

}  // namespace mirelda::testing
