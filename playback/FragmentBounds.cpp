/*
 * Picks fragment bounds by asking the pause map for the pauses around a time, and falls back to
 * the target or to nullopt when the map is not settled far enough.
 */
#include "playback/FragmentBounds.h"

#include <algorithm>

namespace mirelda {
namespace {

constexpr std::int64_t kLookBackMs = 1500;
constexpr std::int64_t kLookAheadMs = 300;
constexpr std::int64_t kEndingMs = 1500;
constexpr std::int64_t kShortestPauseMs = 150;

}  // namespace

std::int64_t FragmentStartNear(const PauseMap& pauses, std::int64_t target) {
  if (pauses.SettledMs() < target + kLookAheadMs) return target;
  const std::vector<Pause> before = pauses.CentredIn(target - kLookBackMs, target);
  if (!before.empty()) return before.back().MiddleMs();
  const std::vector<Pause> after = pauses.CentredIn(target + 1, target + kLookAheadMs);
  if (!after.empty()) return after.front().MiddleMs();
  return target;
}

std::optional<std::int64_t> FragmentEndBefore(const PauseMap& pauses, std::int64_t start, std::int64_t heardEnd) {
  if (pauses.SettledMs() < heardEnd) return std::nullopt;
  const std::vector<Pause> ending = pauses.OverlappingWith(heardEnd - kEndingMs, heardEnd);
  for (auto pause = ending.rbegin(); pause != ending.rend(); ++pause) {
    // Only the end is clipped: a pause from 9000 to 9600 with heardEnd 9200 counts as 200 ms,
    // giving 9100.
    const Pause heard{pause->beginMs, std::min(pause->endMs, heardEnd)};
    // Going backwards, the remaining pauses begin earlier still, so none of them can count.
    if (pause->beginMs <= start) break;
    if (heard.endMs - heard.beginMs >= kShortestPauseMs) return heard.MiddleMs();
  }
  return std::nullopt;
}

}  // namespace mirelda
