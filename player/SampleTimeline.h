#pragma once

#include <cstdint>
#include <span>

namespace mirelda {

// Keeps decoded blocks of samples where their time stamps put them, as the
// player plays them: a block that starts later than the last one ended
// leaves a gap to be filled with silence; the samples of a block that
// overlap sound already placed are left out. Differences below a millisecond are
// rounding, not gaps.
class SampleTimeline {
 public:
  explicit SampleTimeline(int rate);

  struct Placed {
    std::int64_t silenceBefore = 0;  // samples of silence to put first
    std::span<const float> samples;  // then these
  };
  // `firstIndex` is where the block's first sample lies on the recording's
  // time line, in samples, or -1 when it has no time stamp and follows on.
  Placed Place(std::int64_t firstIndex, std::span<const float> samples);

 private:
  std::int64_t rounding_;
  std::int64_t next_ = 0;  // where the next block follows on
};

}  // namespace mirelda
