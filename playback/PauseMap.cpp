/*
 * Keeps the pauses in one sorted vector behind a mutex and answers range questions by binary
 * search. Each query returns copies, so a caller can go on using them while Add grows the vector.
 * The searches rely on Add receiving pauses in order and without overlaps; nothing here sorts or
 * checks them.
 */
#include "playback/PauseMap.h"

#include <algorithm>

namespace mirelda {

void PauseMap::Add(const std::vector<Pause>& pauses, std::int64_t settledMs) {
  const std::lock_guard lock(mutex_);
  pauses_.insert(pauses_.end(), pauses.begin(), pauses.end());
  settledMs_ = std::max(settledMs_, settledMs);
}

std::int64_t PauseMap::SettledMs() const {
  const std::lock_guard lock(mutex_);
  return settledMs_;
}

std::vector<Pause> PauseMap::BeginningIn(std::int64_t fromMs, std::int64_t toMs) const {
  const std::lock_guard lock(mutex_);
  // Searching for the end from first onwards makes a range with toMs at or before fromMs come out
  // empty.
  const auto first = std::lower_bound(pauses_.begin(), pauses_.end(), fromMs,
                                      [](const Pause& pause, std::int64_t ms) { return pause.beginMs < ms; });
  const auto last = std::lower_bound(first, pauses_.end(), toMs,
                                     [](const Pause& pause, std::int64_t ms) { return pause.beginMs < ms; });
  return {first, last};
}

// Pauses do not overlap, so their middles are in the same order as their
// beginnings.
std::vector<Pause> PauseMap::CentredIn(std::int64_t fromMs, std::int64_t toMs) const {
  const std::lock_guard lock(mutex_);
  const auto first = std::lower_bound(pauses_.begin(), pauses_.end(), fromMs,
                                      [](const Pause& pause, std::int64_t ms) { return pause.MiddleMs() < ms; });
  // The upper bound lets in a pause whose middle is exactly toMs, unlike the half-open ranges of
  // the other two queries.
  const auto last = std::upper_bound(first, pauses_.end(), toMs,
                                     [](std::int64_t ms, const Pause& pause) { return ms < pause.MiddleMs(); });
  return {first, last};
}

// Pauses do not overlap, so their ends are in the same order as their
// beginnings too.
std::vector<Pause> PauseMap::OverlappingWith(std::int64_t fromMs, std::int64_t toMs) const {
  const std::lock_guard lock(mutex_);
  // A pause from 1000 to 1200 is left out for fromMs 1200, as it merely touches the range, but is
  // found for 1199.
  const auto first = std::upper_bound(pauses_.begin(), pauses_.end(), fromMs,
                                      [](std::int64_t ms, const Pause& pause) { return ms < pause.endMs; });
  const auto last = std::lower_bound(first, pauses_.end(), toMs,
                                     [](const Pause& pause, std::int64_t ms) { return pause.beginMs < ms; });
  return {first, last};
}

}  // namespace mirelda
