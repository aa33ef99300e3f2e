#include "playback/Transport.h"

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
  player_.SetStartPosition(ToPlayerMs(target));
  player_.Play();
}

}  // namespace mirelda
