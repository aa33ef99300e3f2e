#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace mirelda::test {

// A stretch of sound in a recording of the sink's monitor, as sample
// indices: it ends at its last sample that is not exactly silent.
struct SoundStretch {
  std::size_t begin = 0;
  std::size_t end = 0;
};

// The stretches of sound between silences of at least `leastGapMs`; a
// stopped player leaves the server's sink exactly silent, and a gap shorter
// than that is a hiccup of the server within one play.
std::vector<SoundStretch> SoundStretches(const std::vector<std::int16_t>& samples, long leastGapMs = 100);

// Where a stretch heard lies in the file it was played from, in ms.
struct PlacedStretch {
  double fromMs = 0;
  double toMs = 0;
  bool found = false;
};

// Finds a stretch's first 50 ms and its last in the file's plain decode
// (mono, the monitor's rate): its start `radiusMs` either side of
// `expectedStartMs`, its end where its length, played at `speed` percent,
// puts it.
PlacedStretch PlaceStretch(const std::vector<std::int16_t>& heard, const SoundStretch& stretch,
                           const std::vector<float>& file, double expectedStartMs, long radiusMs, int speed = 100);

}  // namespace mirelda::test
