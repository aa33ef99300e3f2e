// Skip, Back, Rewind, the fast-seek levels, the slider, and going to a time.
#include <algorithm>

#include "playback/Milliseconds.h"
#include "playback/Transport.h"

namespace mirelda {

// The jump is measured from where the sound stopped, so `aim` runs after the
// stop. Playing already after Skip and Back; after going to a time also when
// stopped before.
template <class Aim>
void Transport::StartFragment(Aim aim) {
  stepBackDue_ = false;
  player_.Stop();
  PlayFragmentFrom(aim());
  tickRestart_ = UsesPauses();
  LoadCounters();
  SetPlaying(true);
  MoveSlider();
}

// To the end of the current fragment, where a new one starts.
void Transport::Skip() {
  StopOnOutputLoss([&] {
    state_.SeekSpeed = 0;
    if (!state_.SoundOpened || IsStopped()) return;
    StartFragment([&] { return std::int64_t{player_.Position()} + SecondsToMs(state_.PlayLeft); });
  });
}

// Like Skip, but from wherever the user points, and also from a stop: the
// counters start afresh and the slider and panels show the new place at
// once rather than at the next tick.
void Transport::GoTo(std::int64_t position) {
  StopOnOutputLoss([&] {
    state_.SeekSpeed = 0;
    if (!state_.SoundOpened) return;
    StartFragment([&] { return position; });
    WriteCyclePanels();
  });
}

std::optional<std::int32_t> Transport::CurrentPosition() {
  if (!state_.SoundOpened) return std::nullopt;
  return IsStopped() ? ResumeStart() : player_.Position();
}

// To the start of the previous fragment: the rest of this one, then two
// fragments' worth back.
void Transport::Back() {
  StopOnOutputLoss([&] {
    state_.SeekSpeed = 0;
    if (!state_.SoundOpened || IsStopped()) return;
    StartFragment([&] {
      return std::int64_t{player_.Position()} +
             SecondsToMs(std::int64_t{state_.PlayLeft} - 2 * std::int64_t{view_.ReadSetting(Setting::Play)});
    });
  });
}

// Works stopped or playing. It does not seek: the pending start is what
// brings the next Play to the beginning.
void Transport::Rewind() {
  StopOnOutputLoss([&] {
    state_.SeekSpeed = 0;
    if (!state_.SoundOpened) return;
    player_.Stop();
    SetPlaying(false);
    stepBackDue_ = false;
    player_.SetStartPosition(0);
    LoadCounters();
    state_.SliderFollows = false;
    view_.SetSliderPosition(0);
  });
}

// Forward and Backward only choose the level; the tick carries it out.
void Transport::Forward() { state_.SeekSpeed = state_.SeekSpeed > 0 ? std::min(state_.SeekSpeed + 1, 3) : 1; }

void Transport::Backward() {
  state_.SeekSpeed = state_.SeekSpeed < 0 ? std::max(state_.SeekSpeed - 1, -3) : -1;
}

// A notification while the flag is cleared is taken as the echo of the
// program's own move.
void Transport::SliderChanged() {
  StopOnOutputLoss([&] {
    if (!state_.SliderFollows) {
      state_.SliderFollows = true;
      return;
    }
    player_.Stop();
    SetPlaying(false);
    stepBackDue_ = false;
    player_.Seek(view_.SliderPosition());
  });
}

}  // namespace mirelda
