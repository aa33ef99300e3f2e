/*
 * Compares each block's start with a running end position to decide on leading silence or dropped
 * samples.
 */
#include "player/SampleTimeline.h"

#include <algorithm>

namespace mirelda {

SampleTimeline::SampleTimeline(int rate) : rounding_(rate / 1000) {}

SampleTimeline::Placed SampleTimeline::Place(std::int64_t firstIndex, std::span<const float> samples) {
  Placed placed{0, samples};
  const std::int64_t gap = firstIndex < 0 ? 0 : firstIndex - next_;
  if (gap > rounding_) {
    placed.silenceBefore = gap;
  } else if (-gap > rounding_) {
    // At 48000 Hz rounding_ is 48: a block 100 samples early loses 100, or all of it if shorter.
    placed.samples = samples.subspan(std::min(samples.size(), static_cast<std::size_t>(-gap)));
  }
  next_ += placed.silenceBefore + static_cast<std::int64_t>(placed.samples.size());
  return placed;
}

}  // namespace mirelda
