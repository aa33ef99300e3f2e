/*
 * Connects the fakes to one Transport and lets a test step the playback logic by hand and compare
 * its state as text.
 */
#include "tests/support/TransportRig.h"

namespace mirelda::testing {

TransportRig::TransportRig() {
  // The handler holds a pointer to this rig, so the rig must stay where it was built.
  view.OnSliderChange([this] { transport.SliderChanged(); });
  transport.SetPauseAnalysis(&analysis);
}

void TransportRig::Open(const std::string& path, std::int32_t lengthMs) {
  player.AddSound(path, lengthMs);
  transport.OpenSound(path);
}

// The timer waits as long as the logic asked after its last step.
void TransportRig::Tick() {
  // The sound moves first, so the logic's step sees the position reached, or that playback has
  // ended.
  player.Advance(transport.NextTickMs());
  transport.Tick();
}

std::string TransportRig::Snapshot() {
  const PlaybackState& state = transport.State();
  const auto number = [](auto value) { return std::to_string(value); };
  return player.TakeLog() + "; at " + number(player.Position()) +
         (player.IsPlaying() ? " playing; " : " stopped; ") + view.PlayCaption() + "; " +
         number(state.CyclesLeft) + " " + number(state.PlayLeft) + " " + number(state.PauseLeft) +
         "; speed " + number(state.SeekSpeed) + "; slider " + number(view.SliderPosition()) +
         (state.SliderFollows ? " armed; " : " unarmed; ") + view.Panel(0) + "|" + view.Panel(1) + "|" +
         view.Panel(2);
}

}  // namespace mirelda::testing
