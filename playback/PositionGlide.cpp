/*
 * Carries the last reading forward by the time elapsed since it, scaled by the speed.
 */
#include "playback/PositionGlide.h"

#include <algorithm>

namespace mirelda {

void PositionGlide::Take(const Reading& reading, std::int64_t nowUs) {
  reading_ = reading;
  readAtUs_ = nowUs;
}

std::int64_t PositionGlide::PositionAt(std::int64_t nowUs) const {
  if (!reading_.moving) return reading_.positionMs;
  // Microseconds times percent over 100'000 gives milliseconds: 500'000 at 200 percent is 1'000.
  const std::int64_t heardMs = std::max<std::int64_t>(0, nowUs - readAtUs_) * reading_.speedPercent / 100'000;
  return std::max(reading_.positionMs, std::min(reading_.positionMs + heardMs, reading_.stopsAtMs));
}

}  // namespace mirelda
