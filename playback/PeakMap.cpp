/*
 * Stores peaks step by step in fixed-size blocks and merges them into the columns of a drawing.
 * Add, Finish and the queries share one mutex, so columns can be read while the map fills; Finish
 * decides whether a missing step is still to come or lies past the end.
 */
#include "playback/PeakMap.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "playback/PauseMap.h"

namespace mirelda {

void PeakMap::Add(std::span<const Peak> steps) {
  const std::lock_guard lock(mutex_);
  for (const Peak& peak : steps) {
    // Holds when the last block is full and also at the very start, when both sides are 0.
    if (steps_ == blocks_.size() * kBlockSteps) blocks_.push_back(std::make_unique<Block>());
    (*blocks_[steps_ / kBlockSteps])[steps_ % kBlockSteps] = peak;
    ++steps_;
  }
}

void PeakMap::Finish() {
  const std::lock_guard lock(mutex_);
  finished_ = true;
}

std::int64_t PeakMap::KnownMs() const {
  const std::lock_guard lock(mutex_);
  return finished_ ? kWholeRecording : static_cast<std::int64_t>(steps_) * kStepMs;
}

// Takes no lock, because Columns calls it with mutex_ already held and std::mutex cannot be locked
// twice by one thread.
Peak PeakMap::Over(std::size_t from, std::size_t to) const {
  // The limits start out swapped so that the first step replaces both; Columns passes at least one
  // step.
  Peak over{std::numeric_limits<std::int8_t>::max(), std::numeric_limits<std::int8_t>::min()};
  for (std::size_t step = from; step < to; ++step) {
    const Peak peak = StepAt(step);
    over.low = std::min(over.low, peak.low);
    over.high = std::max(over.high, peak.high);
  }
  return over;
}

// A column narrower than a step still shows the step it lies in, so that
// a strip zoomed in closer than the steps draws no gaps.
void PeakMap::Columns(double fromMs, double msPerColumn, std::span<PeakColumn> out) const {
  const std::lock_guard lock(mutex_);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double begin = fromMs + msPerColumn * static_cast<double>(i);
    const double end = begin + msPerColumn;
    if (begin < 0) {
      out[i] = {};
      continue;
    }
    const auto first = static_cast<std::size_t>(begin / kStepMs);
    const auto last = std::max(first + 1, static_cast<std::size_t>(std::ceil(end / kStepMs)));
    if (first >= steps_) {
      out[i] = finished_ ? PeakColumn{true, {}} : PeakColumn{};
      continue;
    }
    // A partly known column stays blank until Finish, as later steps could still change its peak.
    if (last > steps_) {
      out[i] = finished_ ? PeakColumn{true, Over(first, steps_)} : PeakColumn{};
      continue;
    }
    out[i] = {true, Over(first, last)};
  }
}

std::size_t PeakMap::Bytes() const {
  const std::lock_guard lock(mutex_);
  return blocks_.size() * sizeof(Block);
}

}  // namespace mirelda
