#pragma once

#include <string>
#include <vector>

#include "playback/PauseMap.h"

namespace mirelda::test {

// Recordings whose pauses lie at known places: a second of a 440 Hz tone,
// then half a second of silence, over and over, all under a faint noise
// floor as a real recording has (which also hides a lossy codec's own
// faint noise around each burst).
inline constexpr int kToneMs = 1000;
inline constexpr int kSilenceMs = 500;
inline constexpr int kPeriodMs = kToneMs + kSilenceMs;

// A 16-bit WAV of `periods` tone bursts, each followed by its silence.
void WriteBurstWav(const std::string& path, int periods, int rate = 48000, int channels = 1);

// Where the silences of such a recording are.
std::vector<Pause> BurstSilences(int periods);

}  // namespace mirelda::test
