#pragma once

#include <cstdint>
#include <string>

#include "playback/Transport.h"
#include "tests/support/FakeAudioPlayer.h"
#include "tests/support/FakePauseAnalysis.h"
#include "tests/support/FakeTransportView.h"

namespace mirelda::testing {

// The playback logic wired to the fake player and the fake window, with the
// slider's notifications going to Transport::SliderChanged as in the window.
struct TransportRig {
  TransportRig();

  // Makes the fake able to open the sound, then opens it through Transport.
  void Open(const std::string& path, std::int32_t lengthMs);
  // The wall time the logic asked for passes (a second at normal speed),
  // then the timer fires.
  void Tick();

  // Everything the logic can change, in one line, for comparing step by step:
  //   "<commands since last time>; at <ms> playing|stopped; <caption>;
  //    <CyclesLeft> <PlayLeft> <PauseLeft>; speed <SeekSpeed>;
  //    slider <position> armed|unarmed; <panel 0>|<panel 1>|<panel 2>"
  // "armed" means SliderFollows is set. Takes the player's log.
  std::string Snapshot();

  FakeAudioPlayer player;
  FakeTransportView view;
  FakePauseAnalysis analysis;
  Transport transport{player, view};
};

}  // namespace mirelda::testing
