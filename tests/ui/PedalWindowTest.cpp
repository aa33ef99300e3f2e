#include <string>

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QTimer>

#include "tests/support/FakeAudioPlayer.h"
#include "tests/ui/FakeDialogs.h"
#include "tests/ui/QtApp.h"
#include "tests/ui/WindowOnFakes.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/TimestampCommands.h"
#include "ui/controls/Memo.h"
#include "ui/views/WaveformStrip.h"
#include "ui/controls/PanelStatusBar.h"
#include "ui/controls/TrackBar.h"
#include "ui/pedals/PedalCommands.h"
#include "ui/pedals/PedalDialog.h"

namespace mirelda {
namespace {

// Opens Playback, Foot pedal, as a click on the item would.
PedalDialog* OpenPedalDialog(TForm1& form) {
  form.FootPedalItem->trigger();
  return form.findChild<PedalDialog*>();
}

// In the pedal dialog, chooses what the middle pedal does, then closes it.
void ChooseForMiddlePedal(TForm1& form, const QString& choice) {
  PedalDialog* dialog = OpenPedalDialog(form);
  ASSERT_NE(dialog, nullptr);
  QComboBox* box = dialog->Choices.at(IndexOf(PedalPlace::Middle));
  const int index = box->findText(choice);
  ASSERT_GE(index, 0) << choice.toStdString() << " is not offered";
  box->setCurrentIndex(index);
  dialog->close();
  // The desktop would give the window back its focus; here the test does.
  ASSERT_TRUE(testing::ShowActive(&form));
}

enum class Press { Pedal, Key, Nothing };

// A window playing a sound, a second and a half into its first fragment,
// after the middle pedal was given `choice` in its dialog; then pressed and
// let go as `press` says. What it shows and asked of the player.
std::string PlayingWindowAfter(Press press, const QString& choice, QKeyCombination key) {
  testing::FakeAudioPlayer player;
  testing::FakeDialogs dialogs;
  testing::WindowKit kit(dialogs);
  TForm1 form(kit.Parts(player));
  form.Timer1->stop();  // ticks only where this says
  if (!testing::ShowActive(&form)) return "window never active";
  ChooseForMiddlePedal(form, choice);
  player.AddSound("/sounds/interview.wav", 60000);
  form.Playback().OpenSound("/sounds/interview.wav");
  QTest::keyClick(form.Memo1, Qt::Key_F7);
  player.Advance(1500);
  form.Commands().Run([&] { form.Timer1Timer(); });
  player.TakeLog();

  if (press == Press::Pedal) {
    form.Pedals->Press(PedalPlace::Middle);
    form.Pedals->Release(PedalPlace::Middle);
  }
  if (press == Press::Key) QTest::keyClick(form.Memo1, key.key(), key.keyboardModifiers());

  const std::string state =
      player.TakeLog() + "; " + form.Button3->text().toStdString() + "; speed " +
      std::to_string(form.Playback().State().SeekSpeed) + "; slider " + std::to_string(form.TrackBar1->Position()) +
      "; " + form.StatusBar1->PanelText(0).toStdString() + "; " + form.Memo1->Text().toStdString() + "; " +
      std::to_string(dialogs.errors.size()) + " errors";
  form.Pedals->Choose(PedalPlace::Middle, DefaultPedalChoice(PedalPlace::Middle));
  return state;
}

TEST(PedalWindow, APedalFiresTheSameAsTheKeyOfTheCommandChosenInTheDialog) {
  testing::QtApp app;
  struct Pair {
    const char* choice;
    QKeyCombination key;
  };
  // The transport, and commands from elsewhere: a pedal can be given any.
  const Pair pairs[] = {{"Back", Qt::Key_F6},    {"Play/Stop", Qt::Key_F7}, {"Skip", Qt::Key_F8},
                        {"Backward", Qt::Key_F5}, {"Forward", Qt::Key_F9},   {"Rewind", Qt::Key_F10},
                        {"Insert timestamp", Qt::Key_F2}, {"Faster", Qt::Key_F4},
                        {"Snippet 1", Qt::CTRL | Qt::Key_1}};
  const std::string untouched = PlayingWindowAfter(Press::Nothing, QStringLiteral("Nothing"), Qt::Key_unknown);
  for (const Pair& pair : pairs) {
    SCOPED_TRACE(pair.choice);
    const std::string byKey = PlayingWindowAfter(Press::Key, QString::fromUtf8(pair.choice), pair.key);
    EXPECT_NE(byKey, untouched) << "the key did nothing";
    EXPECT_EQ(PlayingWindowAfter(Press::Pedal, QString::fromUtf8(pair.choice), Qt::Key_unknown), byKey);
  }
  EXPECT_EQ(PlayingWindowAfter(Press::Pedal, QStringLiteral("Nothing"), Qt::Key_unknown), untouched);
}

class PedalWindowTest : public ::testing::Test, protected testing::WindowOnFakes {
 protected:
  void SetUp() override {
    ASSERT_TRUE(testing::ShowActive(&form_));
    player_.AddSound("/sounds/interview.wav", 60000);
    form_.Playback().OpenSound("/sounds/interview.wav");
    player_.TakeLog();
  }
  void TearDown() override {
    for (std::size_t i = 0; i < kPedalPlaces; ++i) {
      form_.Pedals->Choose(static_cast<PedalPlace>(i), DefaultPedalChoice(static_cast<PedalPlace>(i)));
    }
  }

  bool Playing() { return form_.Playback().State().Playing; }
};

TEST_F(PedalWindowTest, TheDefaultsGoBackPlayOrStopAndSkip) {
  EXPECT_EQ(form_.Pedals->Choice(PedalPlace::Left), PedalChoice::Of(CommandId::Back));
  EXPECT_EQ(form_.Pedals->Choice(PedalPlace::Middle), PedalChoice::Of(CommandId::PlayStop));
  EXPECT_EQ(form_.Pedals->Choice(PedalPlace::Right), PedalChoice::Of(CommandId::Skip));
  EXPECT_EQ(form_.Pedals->Choice(PedalPlace::Fourth), kPedalDoesNothing);
  form_.Pedals->Press(PedalPlace::Middle);
  EXPECT_TRUE(Playing());
  form_.Pedals->Release(PedalPlace::Middle);
  EXPECT_TRUE(Playing()) << "Play/Stop acts at the press only";
}

// Plays while held, whether it played before or not; a Play/Stop key
// pressed while the pedal is down is not undone at release.
TEST_F(PedalWindowTest, HoldToPlayPlaysWhileThePedalIsDown) {
  form_.Pedals->Choose(PedalPlace::Left, kHoldToPlay);
  const PedalPlace left = PedalPlace::Left;
  struct Step {
    const char* what;
    std::function<void()> act;
    bool playing;
    const char* log;
  };
  const Step steps[] = {
      {"press while stopped", [&] { form_.Pedals->Press(left); }, true, "Play"},
      {"release", [&] { form_.Pedals->Release(left); }, false, "Stop"},
      {"F7 plays", [&] { QTest::keyClick(form_.Memo1, Qt::Key_F7); }, true, "Play"},
      {"press while playing", [&] { form_.Pedals->Press(left); }, true, ""},
      {"release stops", [&] { form_.Pedals->Release(left); }, false, "Stop"},
      {"press", [&] { form_.Pedals->Press(left); }, true, "Play"},
      {"F7 stops meanwhile", [&] { QTest::keyClick(form_.Memo1, Qt::Key_F7); }, false, "Stop"},
      {"release does not play again", [&] { form_.Pedals->Release(left); }, false, ""},
      {"a release with no press", [&] { form_.Pedals->Release(left); }, false, ""},
  };
  for (const Step& step : steps) {
    step.act();
    EXPECT_EQ(Playing(), step.playing) << step.what;
    EXPECT_EQ(player_.TakeLog(), step.log) << step.what;
  }
}

// The pedals rest while a dialog is open, as the keys do, the pedal dialog
// included; only the release of a pedal that started Hold to play still
// stops the sound, so it never stays on.
TEST_F(PedalWindowTest, PedalsRestWhileADialogIsOpen) {
  form_.Pedals->Choose(PedalPlace::Left, kHoldToPlay);
  form_.Pedals->Press(PedalPlace::Left);
  ASSERT_TRUE(Playing());
  player_.TakeLog();

  for (const bool aboutBox : {true, false}) {
    SCOPED_TRACE(aboutBox ? "about box" : "pedal dialog");
    TAboutBox box(dialogs_, &form_);
    QDialog* dialog = &box;
    if (aboutBox) {
      box.open();
    } else {
      dialog = OpenPedalDialog(form_);
    }
    QApplication::setActiveWindow(dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    for (const PedalPlace place : {PedalPlace::Middle, PedalPlace::Right}) {
      form_.Pedals->Press(place);
      form_.Pedals->Release(place);
    }
    EXPECT_EQ(player_.TakeLog(), "");
    EXPECT_TRUE(Playing());
    dialog->close();
  }

  TAboutBox box(dialogs_, &form_);
  box.open();
  form_.Pedals->Release(PedalPlace::Left);
  EXPECT_FALSE(Playing());
  EXPECT_EQ(player_.TakeLog(), "Stop");
  box.close();
}

// A pedal can be given a choice from the menus too: it switches as the
// menu item does, the window following, and a choice of several keeps one.
TEST_F(PedalWindowTest, APedalSwitchesAMenuChoiceAsItsItemDoes) {
  form_.Pedals->Choose(PedalPlace::Left, PedalChoice::Of(CommandId::Waveform));
  form_.Pedals->Choose(PedalPlace::Right, PedalChoice::Of(CommandId::PlainFormat));
  for (const bool shown : {true, false}) {
    form_.Pedals->Press(PedalPlace::Left);
    form_.Pedals->Release(PedalPlace::Left);
    EXPECT_EQ(form_.WaveformItem->isChecked(), shown);
    EXPECT_EQ(form_.Strip->isVisible(), shown);
  }
  for (int press = 0; press < 2; ++press) {
    form_.Pedals->Press(PedalPlace::Right);
    form_.Pedals->Release(PedalPlace::Right);
    EXPECT_EQ(form_.Timestamps->Format(), TimestampFormat::Plain);
    EXPECT_TRUE(form_.Commands().Checked(CommandId::PlainFormat)) << "pressed again, it stays chosen";
    EXPECT_FALSE(form_.Commands().Checked(CommandId::BracketsFormat));
  }
  form_.Commands().Fire(CommandId::BracketsFormat);
  EXPECT_EQ(form_.Timestamps->Format(), TimestampFormat::Brackets);
}

// Kept by the names the dialog shows; a name no choice has (edited by hand,
// or from a later version) is the default again.
TEST_F(PedalWindowTest, ChoicesAreRememberedByNameForTheNextRun) {
  ChooseForMiddlePedal(form_, QStringLiteral("Hold to play"));
  PedalDialog* dialog = OpenPedalDialog(form_);
  ASSERT_NE(dialog, nullptr);
  dialog->Choices.at(IndexOf(PedalPlace::Fourth))->setCurrentText(QStringLiteral("Insert timestamp"));
  dialog->close();

  QSettings settings(QStringLiteral("mirelda"), QStringLiteral("mirelda"));
  EXPECT_EQ(settings.value(QStringLiteral("pedals/middle")).toString(), "Hold to play");
  EXPECT_EQ(settings.value(QStringLiteral("pedals/fourth")).toString(), "Insert timestamp");
  settings.setValue(QStringLiteral("pedals/left"), QStringLiteral("Launch rockets"));
  settings.sync();

  TForm1 next(kit_.Parts(player_));
  EXPECT_EQ(next.Pedals->Choice(PedalPlace::Middle), kHoldToPlay);
  EXPECT_EQ(next.Pedals->Choice(PedalPlace::Fourth), PedalChoice::Of(CommandId::InsertTimestamp));
  EXPECT_EQ(next.Pedals->Choice(PedalPlace::Left), PedalChoice::Of(CommandId::Back));
  PedalDialog* shown = OpenPedalDialog(next);
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->Choices.at(IndexOf(PedalPlace::Middle))->currentText(), "Hold to play");
  shown->close();
}

TEST_F(PedalWindowTest, TheDialogOffersEveryChoiceAndNamesEveryControl) {
  EXPECT_EQ(form_.FootPedalItem->text(), QStringLiteral("Foot pedal\u2026"));
  EXPECT_TRUE(form_.PlaybackMenu->actions().contains(form_.FootPedalItem));
  PedalDialog* dialog = OpenPedalDialog(form_);
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->isModal());
  EXPECT_EQ(dialog->windowTitle(), "Foot pedal");
  QStringList offered;
  for (int i = 0; i < dialog->Choices[0]->count(); ++i) offered << dialog->Choices[0]->itemText(i);
  // The transport first, then every other command once, Nothing last.
  EXPECT_EQ(offered.mid(0, 8), QStringList({"Back", "Play/Stop", "Skip", "Backward", "Forward", "Rewind",
                                            "Hold to play", "Insert timestamp"}));
  EXPECT_EQ(offered.back(), "Nothing");
  for (const char* command : {"Open sound", "Save", "Go to timestamp", "Snippet 1", "Find next", "Undo", "Waveform",
                              "Sound\u2026", "hh:mm:ss", "Check spelling as you type", "Word document (.docx)\u2026"}) {
    EXPECT_EQ(offered.count(QString::fromUtf8(command)), 1) << command;
  }
  EXPECT_EQ(offered.size(), static_cast<qsizetype>(kCommands.size()) + 2);
  // No watcher in this window: no pedal, and a word on pedals that type keys.
  EXPECT_TRUE(dialog->Devices->text().startsWith("No foot pedal found.")) << dialog->Devices->text().toStdString();
  // A screen reader reads what was found, not only the label's name.
  EXPECT_EQ(dialog->Devices->accessibleDescription(), dialog->Devices->text());
  for (QWidget* control : dialog->findChildren<QWidget*>()) {
    if (control->isVisibleTo(dialog) && control->focusPolicy() != Qt::NoFocus) {
      EXPECT_FALSE(control->accessibleName().isEmpty()) << control->metaObject()->className();
    }
  }
  EXPECT_EQ(dialog->Lights[1]->accessibleName(), "Middle pedal");
  EXPECT_EQ(dialog->Choices[1]->accessibleName(), "Middle pedal does");
  dialog->close();
}

}  // namespace
}  // namespace mirelda
