#include "player/StretcherLead.h"

#include <algorithm>

namespace mirelda {

// The stretcher plays the recording in strides of output, each a stretch of
// the recording at its own pace, starting where its search found the best
// overlap: what is heard at a moment lies ahead of the stream's position at
// slower speeds and behind it at faster ones. Heard through a sound server,
// the last sound of a play lay on average 23 ms of the recording past the
// position at half speed and 17 ms short of it at double speed, in a line
// between (within 6 ms at 70, 90, 120 and 150 %). The lead is never more
// than the flow has played, so a play is still heard from exactly where it
// was sent. At normal speed the stretcher passes the sound through
// untouched.
std::int64_t StretcherLeadNs(double rate, std::int64_t playedNs) {
  if (rate == 1.0) return 0;
  constexpr double kSlowRate = 0.5, kSlowLeadMs = 23, kFastRate = 2.0, kFastLeadMs = -17;
  constexpr double kNsPerMs = 1e6;
  const double leadMs = kSlowLeadMs + (rate - kSlowRate) * (kFastLeadMs - kSlowLeadMs) / (kFastRate - kSlowRate);
  const std::int64_t played = std::max<std::int64_t>(0, playedNs);
  return std::clamp(static_cast<std::int64_t>(leadMs * kNsPerMs), -played, played);
}

}  // namespace mirelda
