// Playback, Sound…: a window beside the main one whose every change is heard
// at once and remembered for the next run.
#include <gtest/gtest.h>

#include <memory>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include "tests/support/FakeAudioPlayer.h"
#include "tests/ui/FakeDialogs.h"
#include "tests/ui/QtApp.h"
#include "tests/ui/WindowOnFakes.h"
#include "tests/ui/SettingsSandbox.h"
#include "ui/Unit1.h"
#include "ui/controls/Memo.h"
#include "ui/sound/SoundDialog.h"

namespace mirelda {
namespace {

// The player and the kit belong to the fixture and outlive a window, so a test can drop form_ and
// make another one on the same player to act out the next run.
class SoundWindowTest : public ::testing::Test, protected testing::WindowsOnFakes {
 protected:
  void SetUp() override {
    player_.AddSound("/sounds/interview.wav", 60000);
    form_ = MakeWindow();
  }

  std::unique_ptr<TForm1> MakeWindow() {
    auto form = std::make_unique<TForm1>(kit_.Parts(player_));
    // EXPECT, not ASSERT: a fatal assertion needs a function returning void, and this one returns
    // the window.
    EXPECT_TRUE(testing::ShowActive(form.get()));
    return form;
  }

  SoundDialog* OpenSoundWindow() {
    form_->SoundItem->trigger();
    // Read after the trigger, so that a window first made by the menu item is the one returned.
    return form_->Sound;
  }
};

TEST_F(SoundWindowTest, OpensBesideTheMainWindowWithEveryChoiceOffAndExplained) {
  EXPECT_TRUE(form_->PlaybackMenu->actions().contains(form_->SoundItem));
  EXPECT_EQ(form_->SoundItem->text(), "Sound…");
  EXPECT_EQ(player_.TakeLog(), "") << "all off is plain playback, nothing to tell the player";

  SoundDialog* sound = OpenSoundWindow();
  ASSERT_NE(sound, nullptr);
  EXPECT_TRUE(sound->isVisible());
  EXPECT_FALSE(sound->isModal());
  EXPECT_EQ(sound->windowTitle(), "Sound");
  // Default-made choices stand for everything off, so this one comparison covers all the controls.
  EXPECT_EQ(sound->Choices(), SoundChoices{});
  const QWidget* controls[] = {sound->Louder, sound->EvenOut, sound->Noise, sound->Channels, sound->StepBack};
  for (const QWidget* control : controls) {
    // The class name is printed here because the accessible name is the very thing that may be
    // empty.
    EXPECT_FALSE(control->accessibleName().isEmpty()) << control->metaObject()->className();
    EXPECT_FALSE(control->accessibleDescription().isEmpty()) << control->accessibleName().toStdString();
  }
  EXPECT_EQ(sound->Louder->maximum(), 20);
  EXPECT_EQ(sound->StepBack->maximum(), 5);
  EXPECT_EQ(sound->Noise->count(), 3);
  EXPECT_EQ(sound->Channels->count(), 3);
  // Opened again, the same window comes forward.
  EXPECT_EQ(OpenSoundWindow(), sound);
}

TEST_F(SoundWindowTest, EveryChangeReachesThePlayerAtOnceAndIsRememberedForTheNextRun) {
  form_->Playback().OpenSound("/sounds/interview.wav");
  form_->Playback().PlayStop();
  // TakeLog empties the log as it returns it; without this call the commands of opening and
  // playing would mix with the one expected below.
  player_.TakeLog();
  SoundDialog* sound = OpenSoundWindow();

  sound->Louder->setValue(12);
  // Checked straight after setValue, with no events processed in between: the change reaches the
  // player within the call.
  EXPECT_EQ(player_.TakeLog(), "SetSoundChoices");
  EXPECT_EQ(player_.SoundChoicesSet().louderDb, 12);
  sound->EvenOut->setChecked(true);
  // The lists are set by row: row 2 of the noise list is Strong and row 1 of the channels list is
  // Left, as expected below.
  sound->Noise->setCurrentIndex(2);
  sound->Channels->setCurrentIndex(1);
  sound->StepBack->setValue(2);
  SoundChoices expected;
  expected.louderDb = 12;
  expected.evenOut = true;
  expected.noise = NoiseReduction::Strong;
  expected.channels = ChannelChoice::Left;
  expected.stepBackSeconds = 2;
  EXPECT_EQ(player_.SoundChoicesSet(), expected);
  EXPECT_EQ(form_->Playback().Sound(), expected);
  EXPECT_TRUE(player_.IsPlaying()) << "a change does not stop the sound";

  // The old window goes before the log is emptied, so what is logged next comes from the new
  // window alone. Remembered choices are sent to the player once as it is made, while a window
  // with everything off sends nothing.
  form_.reset();
  player_.TakeLog();
  form_ = MakeWindow();
  EXPECT_EQ(player_.TakeLog(), "SetSoundChoices");
  EXPECT_EQ(player_.SoundChoicesSet(), expected);
  EXPECT_EQ(form_->Playback().Sound(), expected);
  EXPECT_EQ(OpenSoundWindow()->Choices(), expected);
}

// A change the player could not make while playing is said once, in the
// window, and read by a screen reader; the next change clears it.
TEST_F(SoundWindowTest, AChangeThatDidNotTakeIsSaidInTheWindowOnce) {
  form_->Playback().OpenSound("/sounds/interview.wav");
  form_->Playback().PlayStop();
  SoundDialog* sound = OpenSoundWindow();
  EXPECT_FALSE(sound->Problem->isVisible());

  sound->Noise->setCurrentIndex(2);
  // The failure waits in the player until the next tick asks for it; the tick is called directly,
  // so the test does not wait for the timer.
  player_.FailSoundChoices("The sound could not be changed while playing (no element); it plays as before");
  form_->Timer1Timer();
  ASSERT_TRUE(sound->Problem->isVisible());
  const QString said = sound->Problem->text();
  // The player's message has no full stop at its end; the window adds one.
  EXPECT_EQ(said, "The sound could not be changed while playing (no element); it plays as before.");
  EXPECT_EQ(sound->Problem->accessibleDescription(), said);
  form_->Timer1Timer();
  EXPECT_EQ(sound->Problem->text(), said) << "told once, and left to read";

  // A change to a different control clears the message too: the failure came after the noise
  // choice, and this sets the loudness.
  sound->Louder->setValue(3);
  EXPECT_FALSE(sound->Problem->isVisible());
  // The failure is told in the Sound window only; no error box opens over the main one.
  EXPECT_TRUE(dialogs_.errors.empty());
}

// The user tries a filter while the cycle plays, then goes on: the main
// window's keys work while a field here has the keyboard, and the File
// items' desktop keys work from the text and from here alike.
TEST_F(SoundWindowTest, TheMainWindowsKeysWorkWhileItHasTheKeyboard) {
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("t.txt"));
  form_->Memo1->setFocus();
  QTest::keyClicks(form_->Memo1, QStringLiteral("Anna:"));
  // The answer is queued before the key is sent, since the save dialog takes it while Ctrl+S is
  // being handled.
  dialogs_.saveAnswers.push_back(path);
  QTest::keyClick(form_->Memo1, Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(dialogs_.saveInitials.size(), 1U) << "Ctrl+S asks where a new transcript goes";

  form_->Playback().OpenSound("/sounds/interview.wav");
  SoundDialog* sound = OpenSoundWindow();
  // The Sound window has to be the active one, or the keys below would not prove that they work
  // away from the main window.
  ASSERT_TRUE(testing::ShowActive(sound));
  sound->Louder->setFocus();
  QTest::keyClick(sound->Louder, Qt::Key_F7);
  EXPECT_EQ(form_->Button3->text(), "Stop");
  EXPECT_TRUE(player_.IsPlaying());

  // The text now differs from the file written by the first save, so finding "Anna: yes" in it
  // proves that the second Ctrl+S wrote it.
  QTest::keyClicks(form_->Memo1, QStringLiteral(" yes"));
  QTest::keyClick(sound->Louder, Qt::Key_S, Qt::ControlModifier);
  // Still 1, the count from the first save: the path given then is used again.
  EXPECT_EQ(dialogs_.saveInitials.size(), 1U) << "a named transcript is saved without asking";
  QFile saved(path);
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  EXPECT_EQ(saved.readAll(), "Anna: yes");
  EXPECT_EQ(sound->Louder->value(), 0) << "the keys type nothing into the field";
  EXPECT_TRUE(dialogs_.errors.empty());
}

}  // namespace
}  // namespace mirelda
