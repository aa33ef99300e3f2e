#pragma once

#include <memory>

#include "tests/support/FakeAudioPlayer.h"
#include "tests/support/FakePauseAnalysis.h"
#include "tests/ui/FakeDialogs.h"
#include "tests/ui/QtApp.h"
#include "tests/ui/SettingsSandbox.h"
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

// The same for tests that make the window again, as a new run of the
// program would, on settings of their own: the window is made by the test
// (`form_`), on an analysis it can feed (`analysis_`, once given to the
// kit).
struct WindowsOnFakes {
  QtApp app_;
  SettingsSandbox settings_;
  FakeAudioPlayer player_;
  FakePauseAnalysis analysis_;
  FakeDialogs dialogs_;
  WindowKit kit_{dialogs_};
  std::unique_ptr<TForm1> form_;
};

}  // namespace mirelda::testing
