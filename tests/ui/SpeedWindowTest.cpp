/*
 * Changes the playback speed by keys and menu and checks the player's commands, the speed panel in
 * the status bar and the timer's interval. F3 lowers the speed by 10 and F4 raises it by 10,
 * starting from 100. A modal dialog keeps these keys from the main window.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include "tests/support/FakeAudioPlayer.h"
#include "tests/ui/FakeDialogs.h"
#include "tests/ui/QtApp.h"
#include "tests/ui/WindowOnFakes.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/controls/Memo.h"
#include "ui/controls/PanelStatusBar.h"

namespace mirelda {
namespace {

class SpeedWindowTest : public ::testing::Test, protected testing::WindowOnFakes {
 protected:
  void SetUp() override {
    player_.AddSound("/sounds/interview.wav", 60000);
    ASSERT_TRUE(testing::ShowActive(&form_));
    form_.Playback().OpenSound("/sounds/interview.wav");
    form_.Memo1->SetText(QStringLiteral("Hello wor"));
    form_.Memo1->setFocus();
    // Drops what opening the sound logged, so that a test sees only its own commands.
    player_.TakeLog();
  }

  QLabel* SpeedPanel() const { return form_.StatusBar1->SpeedPanel(); }
};

TEST_F(SpeedWindowTest, KeysChangeTheSpeedFromTheTextAreaAndThePanelShowsIt) {
  form_.resize(1200, form_.height());
  QApplication::processEvents();
  // QRect::right() is the last pixel inside the rectangle, hence the width minus 1 here and the
  // plus 1 where two panels meet below. This edge is kept to check that the panels still end there
  // as the speed panel comes and goes.
  const int fileRightEdge = form_.StatusBar1->Panel(3)->geometry().right();
  ASSERT_EQ(fileRightEdge, form_.StatusBar1->width() - 1);
  QTest::keyClick(form_.Memo1, Qt::Key_F3);
  EXPECT_EQ(form_.Playback().Speed(), 90);
  EXPECT_FALSE(SpeedPanel()->isHidden());
  EXPECT_EQ(SpeedPanel()->text(), "Speed: 90%");
  EXPECT_EQ(SpeedPanel()->accessibleName(), "Playback speed");
  // The file panel makes room for it at the right end.
  EXPECT_EQ(form_.StatusBar1->Panel(3)->geometry().right() + 1, SpeedPanel()->geometry().left());
  EXPECT_EQ(SpeedPanel()->geometry().right(), fileRightEdge);

  // From 90 the first F4 gives 100 and the second 110.
  QTest::keyClick(form_.Memo1, Qt::Key_F4);
  QTest::keyClick(form_.Memo1, Qt::Key_F4);
  EXPECT_EQ(SpeedPanel()->text(), "Speed: 110%");
  EXPECT_EQ(player_.TakeLog(), "SetSpeed(90),SetSpeed(100),SetSpeed(110)");
  // Nothing was typed.
  EXPECT_EQ(form_.Memo1->Text(), "Hello wor");

  // Were the item missing, nothing would be triggered and the speed would stay at 110, failing the
  // next check.
  for (QAction* item : form_.PlaybackMenu->actions())
    if (item->text() == "Normal speed") item->trigger();
  EXPECT_EQ(form_.Playback().Speed(), 100);
  EXPECT_TRUE(SpeedPanel()->isHidden());
  EXPECT_EQ(form_.StatusBar1->Panel(3)->geometry().right(), fileRightEdge);
}

// While the sound plays a fragment the timer waits a second of the
// recording; in the pause a second of the user's own time.
TEST_F(SpeedWindowTest, TheTickWaitsASecondOfTheRecordingWhilePlaying) {
  QTest::keyClick(form_.Memo1, Qt::Key_F3);
  QTest::keyClick(form_.Memo1, Qt::Key_F3);  // 80 %
  EXPECT_EQ(form_.Timer1->interval(), 1000);
  QTest::keyClick(form_.Memo1, Qt::Key_F7);
  // At 80 % a second of the recording lasts 1000 * 100 / 80 = 1250 ms.
  EXPECT_EQ(form_.Timer1->interval(), 1250);
  QTest::keyClick(form_.Memo1, Qt::Key_F7);
  EXPECT_EQ(form_.Timer1->interval(), 1000);
}

TEST_F(SpeedWindowTest, ModalDialogKeepsTheSpeedKeysToItself) {
  TAboutBox box(dialogs_, &form_);
  box.open();
  QApplication::setActiveWindow(&box);
  // The key is sent only once the box is active, as a modal dialog would be for the user.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
  QTest::keyClick(&box, Qt::Key_F4);
  EXPECT_EQ(form_.Playback().Speed(), 100);
}

}  // namespace
}  // namespace mirelda
