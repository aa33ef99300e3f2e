#include <gtest/gtest.h>

#include "tests/support/FakeAudioPlayer.h"
#include "tests/ui/FakeDialogs.h"
#include "tests/ui/QtApp.h"
#include "tests/ui/WindowOnFakes.h"
#include "ui/Unit1.h"

namespace mirelda {
namespace {

constexpr const char* kLost = "The sound output was lost";

// The tick goes on under a modal error box; a fault that fails every tick
// must not stack one box on another.
class ErrorBoxWindowTest : public ::testing::Test, protected testing::WindowOnFakes {
 protected:
  void SetUp() override {
    player_.AddSound("/sounds/interview.wav", 60000);
    form_.Playback().OpenSound("/sounds/interview.wav");
    form_.Button3Click();
    // Into the pause after the first fragment, where every tick stops the player.
    for (int tick = 0; tick < 5; ++tick) {
      player_.Advance(1000);
      form_.Timer1Timer();
    }
    ASSERT_TRUE(dialogs_.errors.empty());
  }

  // As the timer runs it: through the window's error guard.
  void FailingTick() {
    player_.FailNext("Stop", kLost);
    player_.Advance(1000);
    form_.Guard().Run([this] { form_.Timer1Timer(); });
  }
};

TEST_F(ErrorBoxWindowTest, ErrorsWhileABoxIsOpenAreNotStackedOnIt) {
  int ticksUnderTheBox = 0;
  dialogs_.whileErrorShown = [&] {
    while (ticksUnderTheBox < 3) {
      ++ticksUnderTheBox;
      FailingTick();
    }
  };

  FailingTick();

  EXPECT_EQ(ticksUnderTheBox, 3);
  ASSERT_EQ(dialogs_.errors.size(), 1u);
  EXPECT_EQ(dialogs_.errors.front().toStdString(), "The sound output was lost.");

  // Once the box is closed, the next error gets a box of its own.
  dialogs_.whileErrorShown = nullptr;
  FailingTick();
  EXPECT_EQ(dialogs_.errors.size(), 2u);
}

}  // namespace
}  // namespace mirelda
