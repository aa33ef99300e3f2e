#include "playback/FragmentBounds.h"

#include <algorithm>

namespace mirelda {
namespace {

constexpr std::int64_t kLookBackMs = 1500;
constexpr std::int64_t kLookAheadMs = 300;
constexpr std::int64_t kEndingMs = 1500;

}  // namespace

std::int64_t FragmentStartNear(const PauseMap& pauses, std::int64_t target) {
  if (pauses.SettledMs() < target + kLookAheadMs) return target;
  const std::vector<Pause> before = pauses.CentredIn(target - kLookBackMs, target);
  if (!before.empty()) return before.back().MiddleMs();
  const std::vector<Pause> after = pauses.CentredIn(target + 1, target + kLookAheadMs);
  if (!after.empty()) return after.front().MiddleMs();
  return target;
}

std::optional<std::int64_t> FragmentEndBefore(const PauseMap& pauses, std::int64_t start, std::int64_t clockEnd) {
  if (pauses.SettledMs() < clockEnd) return std::nullopt;
  const std::vector<Pause> ending = pauses.BeginningIn(std::max(start + 1, clockEnd - kEndingMs), clockEnd);
  if (ending.empty()) return std::nullopt;
  const std::int64_t middle = ending.back().MiddleMs();
  if (middle <= start || middle >= clockEnd) return std::nullopt;
  return middle;
}

}  // namespace mirelda
