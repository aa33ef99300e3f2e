// Panels 0 to 2: the second within the fragment, the cycle, the position.
// The only place where milliseconds become seconds.
#include <cstdint>
#include <string>

#include "playback/Transport.h"

namespace mirelda {

// 64-bit sums: the settings may hold any integer while being typed into.
void Transport::WriteCyclePanels() {
  const std::int64_t second = std::int64_t{view_.ReadSetting(Setting::Play)} - state_.PlayLeft;
  view_.SetPanel(0, "Playing: " + std::to_string(second));
  const std::int64_t cycle = std::int64_t{view_.ReadSetting(Setting::Cycles)} - state_.CyclesLeft + 1;
  view_.SetPanel(1, "Cycle: " + std::to_string(cycle));
  WritePositionPanel();
}

void Transport::WriteFastSeekPanels() {
  view_.SetPanel(0, "");
  view_.SetPanel(1, "");
  WritePositionPanel();
}

void Transport::WritePositionPanel() {
  const std::int32_t position = player_.Position() / 1000;
  const std::int32_t length = player_.Length() / 1000;
  view_.SetPanel(2, "Position: " + std::to_string(position) + " from " + std::to_string(length));
}

}  // namespace mirelda
