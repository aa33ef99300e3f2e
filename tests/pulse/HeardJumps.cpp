/*
 * Plays a sound in fragments with jumps back between them, then measures those jumps from what the
 * monitor recorded. The play functions note where and when a play began and where it stopped;
 * HeardJumpErrors finds the same edges by ear through LocateHeard and compares. The monitor has to
 * be recording before the first play and until the last sound has reached it.
 */
#include "tests/pulse/HeardJumps.h"

#include <chrono>
#include <cstdio>
#include <thread>

#include "tests/player/SoundFiles.h"

namespace mirelda::test {
namespace {

constexpr std::int64_t kNsPerMs = 1'000'000;
constexpr long kPerMs = MonitorRecording::kRate / 1000;
// A stretch of noise long enough to be found in the file beyond doubt.
constexpr long kExcerptMs = 20;
// How far from where the counters put it a heard edge is searched for.
constexpr long kSearchMs = 400;

// Where in the file a play's first and last heard sound lie, in ms.
struct Heard {
  double startMs = 0;
  double endMs = 0;
};

// Matches the first and last 20 ms heard against the file near the counted edges. The last excerpt
// is found by its beginning, so its length is added back: with a stop at 3500 the search centres
// on 3480, and a match at 3476 gives an end of 3496.
std::optional<Heard> LocateHeard(const MonitorRecording& monitor, const std::vector<float>& file,
                                 const Played& play, std::int64_t silentFromNs) {
  const std::optional<std::int64_t> first = monitor.FirstSoundAfter(play.pressedNs, kHeardLevel);
  const std::optional<std::int64_t> last = monitor.LastSoundBefore(silentFromNs, kHeardLevel);
  // If this play was silent, the first sound found may belong to a later play and the last to an
  // earlier one, which puts them out of order.
  if (!first || !last || *last < *first) return std::nullopt;
  const std::size_t excerpt = kExcerptMs * kPerMs;
  const long startAt = Locate(file, monitor.Samples(*first, excerpt), play.from * kPerMs, kSearchMs * kPerMs);
  const long endAt = Locate(file, monitor.Samples(*last - kExcerptMs * kNsPerMs, excerpt),
                            (play.stoppedAt - kExcerptMs) * kPerMs, kSearchMs * kPerMs);
  return Heard{double(startAt) / kPerMs, double(endAt) / kPerMs + kExcerptMs};
}

void Sleep(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

}  // namespace

// The speed must already be set on the player; here it only scales the wait, so 1500 ms at 200
// percent takes 750 ms. The time is noted before Play so that no sound can precede it.
Played PlayFor(AudioPlayer& player, std::int32_t from, int recordingMs, int speed) {
  Played play;
  play.from = from;
  player.SetStartPosition(from);
  play.pressedNs = MonotonicNs();
  player.Play();
  Sleep(recordingMs * 100 / speed);
  player.Stop();
  play.stoppedAt = player.Position();
  return play;
}

// With exact stops the five plays start at 2000, 2000, 2500, 2500 and 3000. Jumps count from the
// real stop, so a late one shifts what follows.
std::vector<Played> PlayAsTheCycleJumps(AudioPlayer& player, int speed) {
  constexpr int kFragmentMs = 1500;
  constexpr int kOverlapMs = 1000;
  constexpr int kPauseMs = 500;
  std::vector<Played> plays{PlayFor(player, 2000, kFragmentMs, speed)};
  for (const int back : {kFragmentMs, kOverlapMs, kFragmentMs, kOverlapMs}) {
    Sleep(kPauseMs);
    plays.push_back(PlayFor(player, plays.back().stoppedAt - back, kFragmentMs, speed));
  }
  Sleep(300);  // the last sound reaches the monitor
  return plays;
}

std::optional<std::vector<double>> HeardJumpErrors(const MonitorRecording& monitor, const std::vector<float>& file,
                                                   const std::vector<Played>& plays, const std::string& label,
                                                   bool print) {
  std::vector<Heard> heard;
  for (std::size_t i = 0; i < plays.size(); ++i) {
    // The last play has no successor, so its search runs up to the present.
    const std::int64_t silentFrom = i + 1 < plays.size() ? plays[i + 1].pressedNs : MonotonicNs();
    const std::optional<Heard> edges = LocateHeard(monitor, file, plays[i], silentFrom);
    if (!edges) return std::nullopt;
    heard.push_back(*edges);
    if (print)
      std::printf("%s: play %zu sent to %6d heard from %8.1f; stopped at %6d heard to %8.1f\n", label.c_str(), i,
                  plays[i].from, edges->startMs, plays[i].stoppedAt, edges->endMs);
  }
  std::vector<double> errors;
  for (std::size_t i = 1; i < plays.size(); ++i) {
    // Positive means backwards. A stop at 3500 followed by a start at 2000 counts 1500; heard as
    // 3496 and 1999 it is 1497, an error of -3. A shift common to both edges cancels out.
    const double counted = plays[i - 1].stoppedAt - plays[i].from;
    const double listened = heard[i - 1].endMs - heard[i].startMs;
    if (print) std::printf("%s: jump %zu counted %6.0f heard %8.1f\n", label.c_str(), i, counted, listened);
    errors.push_back(listened - counted);
  }
  return errors;
}

}  // namespace mirelda::test
