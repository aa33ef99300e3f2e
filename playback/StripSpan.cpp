/*
 * Keeps a window of time over the recording and converts between times and x on one linear scale.
 * Follow moves its start, Zoom changes start and length together, and neither lets the start fall
 * below 0.
 */
#include "playback/StripSpan.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

namespace mirelda {
namespace {

// Each notch of the wheel changes the length shown by about half.
constexpr std::array<std::int64_t, 13> kLevelsMs{5'000,  7'500,   10'000,  15'000,  20'000,  30'000, 45'000,
                                                 60'000, 90'000, 120'000, 180'000, 240'000, 300'000};

// Only a strictly smaller distance replaces the choice, so a tie keeps the shorter level: 6'250
// gives 5'000.
std::size_t NearestLevel(std::int64_t spanMs) {
  std::size_t nearest = 0;
  for (std::size_t i = 1; i < kLevelsMs.size(); ++i)
    if (std::llabs(kLevelsMs[i] - spanMs) < std::llabs(kLevelsMs[nearest] - spanMs)) nearest = i;
  return nearest;
}

}  // namespace

StripSpan::StripSpan(std::int64_t spanMs) : spanMs_(std::clamp(spanMs, kShortestMs, kLongestMs)) {}

void StripSpan::Follow(std::int64_t positionMs) {
  // With 30'000 shown from 0, 28'499 changes nothing, while 28'500 moves the start to 21'000.
  if (positionMs >= startMs_ && positionMs < startMs_ + spanMs_ - spanMs_ / 20) return;
  startMs_ = std::max<std::int64_t>(0, positionMs - spanMs_ / 4);
}

void StripSpan::Zoom(int notches, std::int64_t anchorMs) {
  const auto level = static_cast<std::int64_t>(NearestLevel(spanMs_)) - notches;
  const std::int64_t newSpan = kLevelsMs[static_cast<std::size_t>(
      std::clamp<std::int64_t>(level, 0, static_cast<std::int64_t>(kLevelsMs.size()) - 1))];
  // Needs the old start and length, so it comes before both are overwritten.
  const double share = static_cast<double>(anchorMs - startMs_) / static_cast<double>(spanMs_);
  // Near the beginning the limit of 0 wins, and the anchor shifts in the strip.
  startMs_ = std::max<std::int64_t>(0, anchorMs - std::llround(share * static_cast<double>(newSpan)));
  spanMs_ = newSpan;
}

double StripSpan::XOf(std::int64_t ms, int width) const {
  return static_cast<double>(ms - startMs_) * width / static_cast<double>(spanMs_);
}

std::int64_t StripSpan::TimeAt(double x, int width) const {
  if (width <= 0) return startMs_;
  return startMs_ + std::llround(x * static_cast<double>(spanMs_) / width);
}

}  // namespace mirelda
