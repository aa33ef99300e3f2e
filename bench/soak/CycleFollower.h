#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include "tests/e2e/HeardProgram.h"
#include "tests/pulse/PrivatePulse.h"

namespace mirelda::bench {

// One jump the cycle made by itself (a replay or the next fragment), as
// heard: how far the heard jump is from the cycle's own, in ms.
struct HeardJump {
  std::int64_t atNs = 0;  // when the play after it began to be heard
  double errorMs = 0;
};

// Follows the program's cycle through a recording of hours, play by play:
// each play is placed in the sound file near where the cycle's own jump
// from the play before puts it, so the last minutes of a long run are
// placed as surely as the first.
//
// Skip and Back move the cycle by whole seconds from wherever it stood, so
// the play after a press is not judged: it is looked for afresh, seconds
// either side, and the jump into it is left out of the figures; the cycle
// counts its plays anew from there. The same holds for a play that could
// not be placed, or was heard cut short or run together with the next.
class CycleFollower {
 public:
  // `file` is the sound's plain decode (tests/player/SoundFiles.h) from its
  // start, as far as the run can reach.
  CycleFollower(const test::ProgramRun& run, const std::vector<float>& file, std::int64_t playPressedNs);

  // Skip or Back was pressed at `ns`, in a pause between plays.
  void Pressed(std::int64_t ns);

  // Places the plays heard whole since the last call, then lets the
  // recording forget their sound.
  void Follow(test::MonitorRecording& monitor);

  const std::vector<HeardJump>& Jumps() const { return jumps_; }
  int Placed() const { return placed_; }
  int Afresh() const { return afresh_; }
  int Lost() const { return lost_; }

 private:
  void Place(const test::MonitorRecording::Recorded& heard, const test::SoundStretch& play);
  // Heard as a whole play, not cut by a press or run into the next.
  bool Whole(double heardMs, bool afterPress) const;
  bool PressedBefore(std::int64_t playNs);

  const test::ProgramRun run_;
  const std::vector<float>& file_;
  std::int64_t fromNs_;
  std::deque<std::int64_t> presses_;
  std::optional<test::PlacedStretch> last_;
  bool lookAfresh_ = true;
  std::size_t playInCycle_ = 0;    // index of the next play since the cycle started counting
  std::vector<double> lengthsMs_;  // of the plays placed
  std::vector<HeardJump> jumps_;
  int placed_ = 0;
  int afresh_ = 0;
  int lost_ = 0;
};

}  // namespace mirelda::bench
