#include "playback/Transport.h"

#include <algorithm>

#include "playback/Milliseconds.h"

namespace mirelda {

Transport::Transport(AudioPlayer& player, TransportView& view) : player_(player), view_(view) {}

// The caption is the only record of whether playback runs.
bool Transport::IsStopped() const { return view_.PlayCaption() == kCaptionPlay; }

void Transport::LoadCounters() {
  state_.CyclesLeft = view_.ReadSetting(Setting::Cycles);
  state_.PlayLeft = view_.ReadSetting(Setting::Play);
  state_.PauseLeft = view_.ReadSetting(Setting::Pause);
}

// The slider notifies only when its position actually changes, so the flag
// stays cleared when the program moves it to where it already is.
void Transport::MoveSlider() {
  const std::int32_t position = player_.Position();
  state_.SliderFollows = false;
  view_.SetSliderPosition(position);
}

void Transport::PlayFrom(std::int64_t target) {
  // A setting changed in mid-fragment (or typed out of range and not yet
  // left) can put a jump outside the sound; the player would refuse it and
  // leave the window saying "Stop" over silence. Keep every start inside it.
  player_.SetStartPosition(ToPlayerMs(std::clamp<std::int64_t>(target, 0, player_.Length())));
  player_.Play();
}

}  // namespace mirelda
