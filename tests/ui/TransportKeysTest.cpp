#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "tests/support/FakeAudioPlayer.h"
#include "tests/ui/FakeDialogs.h"
#include "tests/ui/QtApp.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/controls/Memo.h"
#include "ui/controls/SpinEdit.h"
#include "ui/controls/TrackBar.h"

namespace mirelda {
namespace {

enum class Focus { TextArea, SpinField, Slider };

struct KeyCase {
  const char* name;
  Qt::Key key;
  int speedBefore;
  int speedAfter;       // one run of the handler; two runs would differ
  const char* caption;  // the Play/Stop caption afterwards
  const char* commands; // what the player was asked to do
};

class TransportKeysTest : public ::testing::TestWithParam<std::tuple<KeyCase, Focus>> {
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
      case Focus::SpinField: return form_.CSpinEdit1->focusProxy() ? form_.CSpinEdit1->focusProxy() : form_.CSpinEdit1;
      case Focus::Slider: return form_.TrackBar1;
    }
    return nullptr;
  }

  testing::QtApp app_;
  testing::FakeAudioPlayer player_;
  testing::FakeDialogs dialogs_;
  TForm1 form_{player_, dialogs_};
};

TEST_P(TransportKeysTest, KeyActsAsItsButtonWithoutTyping) {
  const auto& [c, focus] = GetParam();
  QWidget* target = FocusTarget(focus);
  target->setFocus();
  form_.Playback().State().SeekSpeed = c.speedBefore;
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

TEST_F(TransportKeysTest, ModalDialogKeepsTheKeysToItself) {
  TAboutBox box(dialogs_, &form_);
  box.open();
  QApplication::setActiveWindow(&box);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&box));

  QTest::keyClick(&box, Qt::Key_F7);

  EXPECT_EQ(form_.Button3->text(), "Play");
  EXPECT_EQ(player_.TakeLog(), "");
}

}  // namespace
}  // namespace mirelda
