#include "player/MonoDownmix.h"

#include <algorithm>
#include <type_traits>

namespace mirelda {
namespace {

constexpr int kLowestRate = 11025;

// Whole numbers add up exactly, and in bulk.
template <typename Sample>
using SumOf = std::conditional_t<std::is_integral_v<Sample>, std::int32_t, float>;

}  // namespace

// A factor that does not divide the rate would give samples at a rate that
// is no whole number, and the time line would drift.
int MonoDownmix::FactorFor(int rate) {
  for (int factor = std::max(1, rate / kLowestRate); factor > 1; --factor)
    if (rate % factor == 0) return factor;
  return 1;
}

MonoDownmix::MonoDownmix(int channels, int factor)
    : channels_(std::max(1, channels)), factor_(std::max(1, factor)) {}

void MonoDownmix::Mix(std::span<const std::int16_t> interleaved, std::vector<float>& out) {
  MixFrames(interleaved, 1.0f / 32768, out);
}

void MonoDownmix::Mix(std::span<const float> interleaved, std::vector<float>& out) {
  MixFrames(interleaved, 1.0f, out);
}

template <typename Sample>
void MonoDownmix::MixFrames(std::span<const Sample> interleaved, float unit, std::vector<float>& out) {
  const std::size_t frames = interleaved.size() / static_cast<std::size_t>(channels_);
  const float scale = unit / static_cast<float>(channels_ * factor_);
  out.clear();
  out.reserve(frames / static_cast<std::size_t>(factor_) + 1);
  const Sample* in = interleaved.data();
  const std::size_t values = frames * static_cast<std::size_t>(channels_);
  const auto groupValues = static_cast<std::size_t>(channels_ * factor_);
  std::size_t at = 0;
  // The group cut off by the last block first, then whole groups, then
  // what is left for the next block.
  while (pending_ > 0 && at < values) {
    for (int channel = 0; channel < channels_; ++channel) sum_ += static_cast<float>(in[at++]);
    if (++pending_ == factor_) {
      out.push_back(sum_ * scale);
      pending_ = 0;
      sum_ = 0;
    }
  }
  for (; at + groupValues <= values; at += groupValues) {
    SumOf<Sample> sum = 0;
    for (std::size_t i = 0; i < groupValues; ++i) sum += in[at + i];
    out.push_back(static_cast<float>(sum) * scale);
  }
  for (; at < values; at += static_cast<std::size_t>(channels_)) {
    for (int channel = 0; channel < channels_; ++channel)
      sum_ += static_cast<float>(in[at + static_cast<std::size_t>(channel)]);
    ++pending_;
  }
}

}  // namespace mirelda
