#include "tests/pulse/HeardStretches.h"

#include <optional>

#include "tests/player/SoundFiles.h"
#include "tests/pulse/PrivatePulse.h"

namespace mirelda::test {
namespace {

constexpr long kPerMs = MonitorRecording::kRate / 1000;
constexpr long kExcerptMs = 50;
// At other speeds than normal the time stretcher plays the recording in
// strides of 30 ms, each from its own place: the end is found by a piece
// shorter than one, or it would be matched across two strides.
constexpr long kStretchedEndMs = 20;
// How far the end is looked for from where the stretch's length puts it:
// the time stretcher's strides blur the length at other speeds.
constexpr long kEndRadiusMs = 500;

std::vector<float> Excerpt(const std::vector<std::int16_t>& samples, std::size_t from, std::size_t count) {
  std::vector<float> excerpt;
  for (std::size_t i = from; i < from + count; ++i) excerpt.push_back(samples[i] / 32768.0f);
  return excerpt;
}

}  // namespace

std::vector<SoundStretch> SoundStretches(const std::vector<std::int16_t>& samples, long leastGapMs) {
  std::vector<SoundStretch> stretches;
  const auto gap = static_cast<std::size_t>(leastGapMs * kPerMs);
  std::optional<std::size_t> begin;
  std::size_t lastSound = 0;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    if (samples[i] == 0) continue;
    if (begin && i - lastSound > gap) {
      stretches.push_back({*begin, lastSound + 1});
      begin.reset();
    }
    if (!begin) begin = i;
    lastSound = i;
  }
  if (begin) stretches.push_back({*begin, lastSound + 1});
  return stretches;
}

PlacedStretch PlaceStretch(const std::vector<std::int16_t>& heard, const SoundStretch& stretch,
                           const std::vector<float>& file, double expectedStartMs, long radiusMs, int speed) {
  const auto excerpt = static_cast<std::size_t>(kExcerptMs * kPerMs);
  if (stretch.end - stretch.begin < 2 * excerpt) return {};
  const auto expected = static_cast<long>(expectedStartMs * kPerMs);
  const long from = Locate(file, Excerpt(heard, stretch.begin, excerpt), expected, radiusMs * kPerMs);
  const auto ending = static_cast<std::size_t>((speed == 100 ? kExcerptMs : kStretchedEndMs) * kPerMs);
  const auto length = static_cast<long>(stretch.end - stretch.begin) * speed / 100;
  const long to = Locate(file, Excerpt(heard, stretch.end - ending, ending), from + length - static_cast<long>(ending),
                         kEndRadiusMs * kPerMs);
  if (from < 0 || to < 0) return {};
  return {static_cast<double>(from) / kPerMs, static_cast<double>(to + static_cast<long>(ending)) / kPerMs, true};
}

}  // namespace mirelda::test
