// The once-a-second tick: fast seek or one step of the fragment cycle.

#include "playback/Milliseconds.h"
#include "playback/Transport.h"

namespace mirelda {

void Transport::Tick() {
  // The tick keeps its own rhythm unless it starts a fragment placed at pauses.
  tickRestart_ = false;
  StopOnOutputLoss([&] {
    if (!state_.SoundOpened) return;
    switch (state_.Mode()) {
      case PlayMode::Stopped:
        WriteCyclePanels();
        return;
      case PlayMode::FastSeek:
        FastSeekStep();
        MoveSlider();
        WriteFastSeekPanels();
        return;
      case PlayMode::Cycling:
        CycleStep();
        MoveSlider();
        WriteCyclePanels();
        return;
    }
  });
}

void Transport::FastSeekStep() {
  player_.Stop();
  const std::int64_t target = std::int64_t{player_.Position()} + FastSeekStepMs(state_.SeekSpeed);
  PlayFrom(target);
}

// Exactly one branch runs, tested in this order.
void Transport::CycleStep() {
  if (ReachedEndOfSound()) {
    EndOfSound();
  } else if (state_.PlayLeft > 0) {
    PlayingOn();
  } else if (state_.PauseLeft > 0) {
    Pausing();
  } else if (state_.CyclesLeft > 1) {
    Replay();
  } else {
    NextFragment();
  }
}

// A position one millisecond short of the length already counts as the end.
bool Transport::ReachedEndOfSound() {
  const std::int64_t position = player_.Position();
  return position >= std::int64_t{player_.Length()} - 1;
}

// Playing again would start at the end and stop at the next tick; only
// Rewind brings the start back.
void Transport::EndOfSound() {
  player_.Stop();
  SetPlaying(false);
  stepBackDue_ = false;
  player_.SetStartPosition(player_.Length());
  state_.CyclesLeft = 0;
  state_.PlayLeft = 0;
  state_.PauseLeft = 0;
}

void Transport::PlayingOn() { --state_.PlayLeft; }

// Stopping at every tick of the pause is harmless and keeps it silent.
void Transport::Pausing() {
  player_.Stop();
  pausing_ = true;
  --state_.PauseLeft;
}

// The position is read while the sound still plays, before stopping it. A
// fragment placed at pauses is played again from its own start.
void Transport::Replay() {
  pausing_ = false;
  --state_.CyclesLeft;
  state_.PlayLeft = view_.ReadSetting(Setting::Play);
  state_.PauseLeft = view_.ReadSetting(Setting::Pause);
  fragmentSeconds_ = state_.PlayLeft;
  if (UsesPauses() && fragmentStart_) {
    player_.Stop();
    PlayPlacedFragment(*fragmentStart_);
    return;
  }
  const std::int64_t target =
      std::int64_t{player_.Position()} - SecondsToMs(view_.ReadSetting(Setting::Play));
  player_.Stop();
  PlayFrom(target);
}

// The next fragment overlaps the last one by the Shift back setting.
void Transport::NextFragment() {
  LoadCounters();
  const std::int64_t target =
      std::int64_t{player_.Position()} - SecondsToMs(view_.ReadSetting(Setting::ShiftBack));
  player_.Stop();
  PlayFragmentFrom(target);
}

}  // namespace mirelda
