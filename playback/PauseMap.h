#pragma once

#include <cstdint>
#include <limits>
#include <mutex>
#include <vector>

namespace mirelda {

// Where the map is settled once the whole recording is analysed.
inline constexpr std::int64_t kWholeRecording = std::numeric_limits<std::int64_t>::max();

// A stretch of the recording without speech, in milliseconds.
struct Pause {
  std::int64_t beginMs = 0;
  std::int64_t endMs = 0;
  std::int64_t MiddleMs() const { return beginMs + (endMs - beginMs) / 2; }
  bool operator==(const Pause&) const = default;
};

// The pauses found in one recording so far. The analysis writes it from its
// own thread while the playback logic reads it; the part before SettledMs()
// is final: every pause that begins there is known, with its end. Once the
// whole recording is analysed, SettledMs() lies past any time.
class PauseMap {
 public:
  // Adds pauses that all begin after those added before, and moves the
  // settled part on to `settledMs` (it never moves back).
  void Add(const std::vector<Pause>& pauses, std::int64_t settledMs);

  std::int64_t SettledMs() const;
  // The pauses that begin in [fromMs, toMs), in order.
  std::vector<Pause> BeginningIn(std::int64_t fromMs, std::int64_t toMs) const;
  // The pauses whose middle lies in [fromMs, toMs], in order.
  std::vector<Pause> CentredIn(std::int64_t fromMs, std::int64_t toMs) const;
  // The pauses that share some time with [fromMs, toMs), in order.
  std::vector<Pause> OverlappingWith(std::int64_t fromMs, std::int64_t toMs) const;

 private:
  mutable std::mutex mutex_;
  std::vector<Pause> pauses_;
  std::int64_t settledMs_ = 0;
};

}  // namespace mirelda
