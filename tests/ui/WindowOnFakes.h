#pragma once

#include "tests/support/FakeAudioPlayer.h"
#include "tests/ui/FakeDialogs.h"
#include "tests/ui/QtApp.h"
#include "tests/ui/WindowKit.h"
#include "ui/Unit1.h"

namespace mirelda::testing {

// The main window on a fake player and fake dialogs, with a session of its
// own: what most window tests' fixtures hold, as their own members. The
// window is made last, after all it uses, and goes first.
struct WindowOnFakes {
  QtApp app_;
  FakeAudioPlayer player_;
  FakeDialogs dialogs_;
  WindowKit kit_{dialogs_};
  TForm1 form_{kit_.Parts(player_)};
};

}  // namespace mirelda::testing
