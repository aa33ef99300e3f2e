#pragma once

#include <algorithm>
#include <cstdint>

namespace mirelda {

// Playback speed in percent of the recording's own pace, pitch kept.
inline constexpr int kNormalSpeed = 100;
inline constexpr int kSlowestSpeed = 50;
inline constexpr int kFastestSpeed = 200;
inline constexpr int kSpeedStep = 10;

inline int ClampSpeed(int percent) { return std::clamp(percent, kSlowestSpeed, kFastestSpeed); }
inline int SlowerSpeed(int percent) { return ClampSpeed(percent - kSpeedStep); }
inline int FasterSpeed(int percent) { return ClampSpeed(percent + kSpeedStep); }

// Wall-clock milliseconds in which `recordingMs` of the recording are heard,
// rounded up: a tick that waits for them never comes before they are heard.
inline std::int32_t WallMsFor(std::int32_t recordingMs, int percent) {
  return static_cast<std::int32_t>((std::int64_t{recordingMs} * kNormalSpeed + percent - 1) / percent);
}

}  // namespace mirelda
