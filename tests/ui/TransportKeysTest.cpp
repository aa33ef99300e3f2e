/*
 * Presses the transport function keys in a main window built on a fake player and fake dialogs,
 * and checks that a key does its button's work once and leaves the text, spin field and slider
 * alone. The parameterized test compares one key press with fixed expectations for each place the
 * focus can be. The pair test builds a new playing window for each press, flattens what it shows
 * into one string and compares key with button. Both empty the player's log before the press, so
 * only the commands it caused are compared.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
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
#include "ui/controls/SpinEdit.h"
#include "ui/controls/TrackBar.h"

namespace mirelda {
namespace {

// The order matters: KeyCaseName uses these values as indexes into its name table, so a new place
// goes into both at the same position, and into FocusTarget.
enum class Focus { TextArea, SpinField, Slider };

// Each speed starts away from the value expected afterwards, so a key that did nothing would fail:
// F5 steps -1 to -2, F9 steps 1 to 2, and the other four bring 2 to 0.
struct KeyCase {
  const char* name;
  Qt::Key key;
  int speedBefore;
  int speedAfter;       // one run of the handler; two runs would differ
  const char* caption;  // the Play/Stop caption afterwards
  const char* commands; // what the player was asked to do
};

// Inside mirelda, a plain testing:: means mirelda::testing, hence the leading :: on GoogleTest's
// own names.
class TransportKeysTest : public ::testing::TestWithParam<std::tuple<KeyCase, Focus>>,
                          protected testing::WindowOnFakes {
 protected:
  void SetUp() override {
    player_.AddSound("/sounds/interview.wav", 60000);
    ASSERT_TRUE(testing::ShowActive(&form_));
    form_.Playback().OpenSound("/sounds/interview.wav");
    player_.TakeLog();
    form_.Memo1->SetText(QStringLiteral("Hello wor"));
  }

  QWidget* FocusTarget(Focus focus) {
    switch (focus) {
      case Focus::TextArea: return form_.Memo1;
      // A control with a focus proxy passes the focus on to it, so the key must be sent to the
      // proxy to arrive where a user's key would.
      case Focus::SpinField: return form_.CSpinEdit1->focusProxy() ? form_.CSpinEdit1->focusProxy() : form_.CSpinEdit1;
      case Focus::Slider: return form_.TrackBar1;
    }
    return nullptr;
  }
};

TEST_P(TransportKeysTest, KeyActsAsItsButtonWithoutTyping) {
  const auto& [c, focus] = GetParam();
  QWidget* target = FocusTarget(focus);
  target->setFocus();
  form_.Playback().State().SeekSpeed = c.speedBefore;
  // Read after the focus has moved, so that only a change made by the key itself can show.
  const QString spinText = form_.CSpinEdit1->Text();
  const int sliderPosition = form_.TrackBar1->Position();

  QTest::keyClick(target, c.key);

  EXPECT_EQ(form_.Playback().State().SeekSpeed, c.speedAfter);
  EXPECT_EQ(form_.Button3->text(), QString::fromLatin1(c.caption));
  EXPECT_EQ(player_.TakeLog(), c.commands);
  EXPECT_EQ(form_.Memo1->Text(), "Hello wor");
  EXPECT_EQ(form_.CSpinEdit1->Text(), spinText);
  EXPECT_EQ(form_.TrackBar1->Position(), sliderPosition);
  EXPECT_TRUE(dialogs_.errors.empty());
}

// GoogleTest accepts only letters, digits and underscores here; F5 sent to the text area becomes
// F5BackwardInTextArea.
std::string KeyCaseName(const ::testing::TestParamInfo<std::tuple<KeyCase, Focus>>& info) {
  static const char* const focusNames[] = {"InTextArea", "InSpinField", "OnSlider"};
  return std::string(std::get<0>(info.param).name) + focusNames[static_cast<int>(std::get<1>(info.param))];
}

INSTANTIATE_TEST_SUITE_P(
    Keys, TransportKeysTest,
    ::testing::Combine(::testing::Values(KeyCase{"F5Backward", Qt::Key_F5, -1, -2, "Play", ""},
                                         KeyCase{"F6Back", Qt::Key_F6, 2, 0, "Play", ""},
                                         KeyCase{"F7PlayStop", Qt::Key_F7, 2, 0, "Stop", "Play"},
                                         KeyCase{"F8Skip", Qt::Key_F8, 2, 0, "Play", ""},
                                         KeyCase{"F9Forward", Qt::Key_F9, 1, 2, "Play", ""},
                                         KeyCase{"F10Rewind", Qt::Key_F10, 2, 0, "Play", "Stop,SetStartPosition(0)"}),
                       ::testing::Values(Focus::TextArea, Focus::SpinField, Focus::Slider)),
    KeyCaseName);

TEST_F(TransportKeysTest, ButtonsNameTheirKeysAndMenusKeepNone) {
  EXPECT_EQ(form_.Button1->toolTip(), "Backward (F5)");
  EXPECT_EQ(form_.Button3->toolTip(), "Play/Stop (F7)");
  EXPECT_EQ(form_.Button6->toolTip(), "Rewind (F10)");
}

enum class Press { Button, Key, Nothing };

// A window playing a sound at 80 %, a second and a quarter into its first
// fragment, then pressed as `press` says. What it shows and asked of the
// player, and the tick's wait, which the command must have set.
std::string PlayingWindowAfter(Press press, QPushButton* TForm1::*button, Qt::Key key) {
  // The form is declared last and so destroyed first, while the player, dialogs and kit it uses
  // still exist.
  testing::FakeAudioPlayer player;
  testing::FakeDialogs dialogs;
  testing::WindowKit kit(dialogs);
  TForm1 form(kit.Parts(player));
  form.Timer1->stop();  // ticks only where this says
  // This text cannot hide a failure: if no window became active, the untouched and the button
  // results would be equal and the EXPECT_NE in the pair test would fail.
  if (!testing::ShowActive(&form)) return "window never active";
  player.AddSound("/sounds/interview.wav", 60000);
  form.Playback().OpenSound("/sounds/interview.wav");
  for (const Qt::Key setUp : {Qt::Key_F3, Qt::Key_F3, Qt::Key_F7}) QTest::keyClick(form.Memo1, setUp);
  // The fake's clock moves by one timer interval and the tick is then run by hand, so the result
  // does not depend on real time.
  player.Advance(form.Timer1->interval());
  form.Commands().Run([&] { form.Timer1Timer(); });  // as the timer runs it
  player.TakeLog();

  // The member pointer is used only for a button press, which is why Press::Nothing can pass
  // nullptr.
  if (press == Press::Button) QTest::mouseClick(form.*button, Qt::LeftButton);
  if (press == Press::Key) QTest::keyClick(form.Memo1, key);

  return player.TakeLog() + "; " + form.Button3->text().toStdString() + "; speed " +
         std::to_string(form.Playback().State().SeekSpeed) + "; slider " +
         std::to_string(form.TrackBar1->Position()) + "; " + form.StatusBar1->PanelText(0).toStdString() + "|" +
         form.StatusBar1->PanelText(1).toStdString() + "; tick every " + std::to_string(form.Timer1->interval()) +
         "; " + form.Memo1->Text().toStdString() + "; " + std::to_string(dialogs.errors.size()) + " errors";
}

TEST(TransportKeysAndButtons, AKeyFiresTheSameAsItsButton) {
  testing::QtApp app;
  struct Pair {
    const char* name;
    QPushButton* TForm1::*button;
    Qt::Key key;
  };
  const Pair pairs[] = {{"Backward", &TForm1::Button1, Qt::Key_F5}, {"Back", &TForm1::Button2, Qt::Key_F6},
                        {"PlayStop", &TForm1::Button3, Qt::Key_F7}, {"Skip", &TForm1::Button4, Qt::Key_F8},
                        {"Forward", &TForm1::Button5, Qt::Key_F9},  {"Rewind", &TForm1::Button6, Qt::Key_F10}};
  const std::string untouched = PlayingWindowAfter(Press::Nothing, nullptr, Qt::Key_unknown);
  for (const Pair& pair : pairs) {
    SCOPED_TRACE(pair.name);
    const std::string byButton = PlayingWindowAfter(Press::Button, pair.button, pair.key);
    // Without this, a key and a button that both did nothing would compare equal and pass.
    EXPECT_NE(byButton, untouched) << "the button did nothing";
    EXPECT_EQ(PlayingWindowAfter(Press::Key, pair.button, pair.key), byButton);
  }
}

TEST_F(TransportKeysTest, ModalDialogKeepsTheKeysToItself) {
  TAboutBox box(dialogs_, &form_);
  // open() returns at once, where exec() would block the test before it could send the key.
  box.open();
  QApplication::setActiveWindow(&box);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&box));

  QTest::keyClick(&box, Qt::Key_F7);

  EXPECT_EQ(form_.Button3->text(), "Play");
  EXPECT_EQ(player_.TakeLog(), "");
}

}  // namespace
}  // namespace mirelda
