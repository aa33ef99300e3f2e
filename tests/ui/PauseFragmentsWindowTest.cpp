/*
 * Checks the menu choice that moves fragment ends into pauses, with a fake player that logs its
 * calls and a fake analysis that returns fixed pauses. The setup opens a sound, focuses the memo
 * so that keys reach it, and empties the log, so each test sees just the calls it caused. One test
 * follows the choice through new windows, the other measures how much of the tick is left after a
 * command.
 */
#include <gtest/gtest.h>

#include <memory>

#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include "tests/support/FakeAudioPlayer.h"
#include "tests/support/FakePauseAnalysis.h"
#include "tests/ui/FakeDialogs.h"
#include "tests/ui/QtApp.h"
#include "tests/ui/WindowOnFakes.h"
#include "tests/ui/SettingsSandbox.h"
#include "ui/Unit1.h"
#include "ui/controls/Memo.h"

namespace mirelda {
namespace {

class PauseFragmentsWindowTest : public ::testing::Test, protected testing::WindowsOnFakes {
 protected:
  void SetUp() override {
    player_.AddSound("/sounds/interview.wav", 60000);
    // Pauses as start and end in milliseconds; the third gives the expected fragment end, (5000 +
    // 5400) / 2 = 5200.
    analysis_.Finds({{1200, 1400}, {2600, 2800}, {5000, 5400}, {7500, 7700}});
    form_ = MakeWindow();
    form_->Playback().OpenSound("/sounds/interview.wav");
    form_->Memo1->setFocus();
    player_.TakeLog();
  }

  std::unique_ptr<TForm1> MakeWindow() {
    // Set before Parts() is called, so that the window is built with the fake analysis.
    kit_.analysis = &analysis_;
    auto form = std::make_unique<TForm1>(kit_.Parts(player_));
    EXPECT_TRUE(testing::ShowActive(form.get()));
    return form;
  }
};

TEST_F(PauseFragmentsWindowTest, TheChoiceIsOffAtFirstAndRememberedBetweenRuns) {
  const QList<QAction*> items = form_->PlaybackMenu->actions();
  ASSERT_TRUE(items.contains(form_->FragmentsAtPausesItem));
  EXPECT_EQ(form_->FragmentsAtPausesItem->text(), "Start fragments at pauses in speech");
  EXPECT_TRUE(form_->FragmentsAtPausesItem->isCheckable());
  EXPECT_FALSE(form_->FragmentsAtPausesItem->isChecked());
  // An open sound alone starts no analysis; switching the choice on does, for the sound already
  // open.
  EXPECT_TRUE(analysis_.started.empty());

  QTest::keyClick(form_->Memo1, Qt::Key_F7);
  EXPECT_EQ(player_.TakeLog(), "Play");
  // Stops the fragment just started, so the choice is switched on while nothing plays.
  QTest::keyClick(form_->Memo1, Qt::Key_F7);

  form_->FragmentsAtPausesItem->trigger();
  EXPECT_TRUE(form_->FragmentsAtPausesItem->isChecked());
  EXPECT_EQ(analysis_.started, std::vector<std::string>{"/sounds/interview.wav"});
  player_.TakeLog();
  // Runs after the log was emptied, so its calls are part of the text expected below.
  form_->Playback().Rewind();
  QTest::keyClick(form_->Memo1, Qt::Key_F7);
  // With Play 5 the clock ends the fragment at 6 s; its sound ends in the
  // middle of the pause that begins at 5 s.
  EXPECT_EQ(player_.TakeLog(), "Stop,SetStartPosition(0),SetEndPosition(5200),SetStartPosition(0),Play");

  // The old window is destroyed first; assigning directly would build the next one while this one
  // still lived.
  form_.reset();
  form_ = MakeWindow();
  EXPECT_TRUE(form_->FragmentsAtPausesItem->isChecked());
  EXPECT_TRUE(form_->Playback().FragmentsAtPauses());
  form_->FragmentsAtPausesItem->trigger();
  form_.reset();
  form_ = MakeWindow();
  EXPECT_FALSE(form_->FragmentsAtPausesItem->isChecked());
}

// A fragment placed at pauses lasts its ticks from its own start, so the
// tick begins afresh at every command that starts one; otherwise the tick
// keeps its rhythm.
TEST_F(PauseFragmentsWindowTest, CommandsThatStartAFragmentStartTheTickAfresh) {
  form_->Memo1->SetText(QStringLiteral("[00:00:04] said"));
  const struct {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
  } commands[] = {{"Skip", Qt::Key_F8, Qt::NoModifier}, {"Back", Qt::Key_F6, Qt::NoModifier},
                  {"Go to timestamp", Qt::Key_F2, Qt::ShiftModifier}};
  for (const bool atPauses : {false, true}) {
    // The item toggles, so the clock pass comes first and a single trigger turns the choice on for
    // the second.
    if (atPauses) form_->FragmentsAtPausesItem->trigger();
    for (const auto& command : commands) {
      SCOPED_TRACE(std::string(command.name) + (atPauses ? ", at pauses" : ", by the clock"));
      QTest::keyClick(form_->Memo1, Qt::Key_F7);
      // Gives the tick a known beginning. With a one-second tick, about 500 ms are left after the
      // wait if it keeps its rhythm, and nearly 1000 if the command restarts it, hence the limits
      // 600 and 800.
      form_->Timer1->start();
      QTest::qWait(500);
      QTest::keyClick(form_->Memo1, command.key, command.modifiers);
      const int left = form_->Timer1->remainingTime();
      if (atPauses)
        EXPECT_GT(left, 800);
      else
        EXPECT_LT(left, 600);
      // Stops playback again, so that the F7 opening the next round starts it rather than stopping
      // it.
      QTest::keyClick(form_->Memo1, Qt::Key_F7);
    }
  }
}

}  // namespace
}  // namespace mirelda
