/*
 * Drives the window's menu, button and slider with real audio, playing short tone files written to
 * a temporary folder. The opening helper queues a fake dialog answer and triggers the menu item;
 * the tests then read the result from the status bar, slider, caption and collected errors. A
 * missing file and a slider key with no sound open cover the failures.
 */
#include <gtest/gtest.h>

#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "player/GstAudioPlayer.h"
#include "tests/ui/FakeDialogs.h"
#include "tests/ui/QtApp.h"
#include "tests/ui/WindowKit.h"
#include "tests/ui/WavFile.h"
#include "ui/Unit1.h"
#include "ui/controls/PanelStatusBar.h"
#include "ui/controls/TrackBar.h"

namespace mirelda {
namespace {

// Open sound, Play and Stop through the window with the real GStreamer player.
class OpenSoundWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    first_ = dir_.filePath(QStringLiteral("first interview #1.wav"));
    second_ = dir_.filePath(QStringLiteral("second.wav"));
    // The lengths differ so that the slider's maximum, 4000 or 2500, tells which sound is open.
    testing::WriteToneWav(first_.toStdString(), 4000);
    testing::WriteToneWav(second_.toStdString(), 2500);
  }

  void OpenSound(const QString& path) {
    // The answer has to be queued before this, because the dialog takes it while trigger() runs.
    dialogs_.openAnswers.push_back(path);
    form_.FileMenu->actions().at(0)->trigger();  // File, Open sound

  }

  // Members are destroyed in reverse order, so the window goes before the kit, dialogs and player
  // it was built on, and the application outlives them.
  testing::QtApp app_;
  QTemporaryDir dir_;
  QString first_;
  QString second_;
  GstAudioPlayer player_;
  testing::FakeDialogs dialogs_;
  testing::WindowKit kit_{dialogs_};
  TForm1 form_{kit_.Parts(player_)};
};

TEST_F(OpenSoundWindowTest, OpensPlaysAndStops) {
  OpenSound(first_);
  EXPECT_EQ(form_.StatusBar1->PanelText(3), " File: " + first_);
  EXPECT_EQ(form_.TrackBar1->Max(), 4000);
  EXPECT_EQ(form_.Button3->text(), "Play");

  QTest::mouseClick(form_.Button3, Qt::LeftButton);
  EXPECT_EQ(form_.Button3->text(), "Stop");
  QTest::qWait(300);
  EXPECT_GT(player_.Position(), 0);

  // A second sound while playing keeps the caption; the new sound is silent
  // until the cycle's next jump.
  OpenSound(second_);
  EXPECT_EQ(form_.Button3->text(), "Stop");
  EXPECT_EQ(form_.TrackBar1->Max(), 2500);
  EXPECT_EQ(form_.StatusBar1->PanelText(3), " File: " + second_);

  QTest::mouseClick(form_.Button3, Qt::LeftButton);
  EXPECT_EQ(form_.Button3->text(), "Play");
  // The message is evaluated only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(dialogs_.errors.empty()) << dialogs_.errors.front().toStdString();
}

TEST_F(OpenSoundWindowTest, FailedOpenIsReportedOnceAndLeavesTheWindowAsItWas) {
  OpenSound(first_);
  OpenSound(dir_.filePath(QStringLiteral("missing.wav")));

  ASSERT_EQ(dialogs_.errors.size(), 1u);
  EXPECT_EQ(form_.StatusBar1->PanelText(3), " File: " + first_);
  EXPECT_EQ(form_.TrackBar1->Max(), 4000);

  QTest::qWait(2200);  // two ticks
  // Neither the ticks nor this click may add a second error, and the caption stays at Play.
  QTest::mouseClick(form_.Button3, Qt::LeftButton);
  EXPECT_EQ(dialogs_.errors.size(), 1u);
  EXPECT_EQ(form_.Button3->text(), "Play");
}

TEST_F(OpenSoundWindowTest, SliderMovedBeforeAnySoundReportsNoDevice) {
  form_.TrackBar1->setFocus();
  QTest::keyClick(form_.TrackBar1, Qt::Key_Right);
  ASSERT_EQ(dialogs_.errors.size(), 1u);
  EXPECT_EQ(dialogs_.errors[0], "No MCI device open.");
  EXPECT_EQ(form_.Button3->text(), "Play");
}

}  // namespace
}  // namespace mirelda
