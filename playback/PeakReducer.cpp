#include "playback/PeakReducer.h"

#include <algorithm>
#include <cmath>

namespace mirelda {
namespace {

constexpr std::int64_t kStepsPerSecond = 1000 / PeakMap::kStepMs;

std::int64_t FirstSampleOfStep(std::int64_t step, std::int64_t rate) {
  return (step * rate + kStepsPerSecond - 1) / kStepsPerSecond;
}

}  // namespace

PeakReducer::PeakReducer(int sampleRate, PeakMap& map)
    : sampleRate_(std::max(1, sampleRate)), map_(map), stepEnd_(FirstSampleOfStep(1, sampleRate_)) {}

// The square root spreads the quiet levels, where speech is told from
// silence, over more of the byte's values than loud ones.
std::int8_t PeakReducer::Level(float sample) {
  const float magnitude = std::sqrt(std::min(1.0f, std::fabs(sample)));
  const auto level = static_cast<std::int8_t>(std::lround(magnitude * 127.0f));
  return sample < 0 ? static_cast<std::int8_t>(-level) : level;
}

void PeakReducer::Feed(const float* samples, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    if (sample_ == stepEnd_) EndStep();
    low_ = std::min(low_, samples[i]);
    high_ = std::max(high_, samples[i]);
    open_ = true;
    ++sample_;
  }
  if (!done_.empty()) {
    map_.Add(done_);
    done_.clear();
  }
}

// A step holds zero whichever way its samples lean, so that a sound all
// above or below zero still joins the middle line.
void PeakReducer::EndStep() {
  done_.push_back({Level(low_), Level(high_)});
  low_ = high_ = 0;
  open_ = false;
  ++step_;
  stepEnd_ = FirstSampleOfStep(step_ + 1, sampleRate_);
}

void PeakReducer::Finish() {
  if (open_) EndStep();
  map_.Add(done_);
  done_.clear();
  map_.Finish();
}

}  // namespace mirelda
