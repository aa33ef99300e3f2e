#include <array>

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>

#include "player/GstAudioPlayer.h"
#include "tests/ui/FakeDialogs.h"
#include "tests/ui/QtApp.h"
#include "ui/Unit1.h"
#include "ui/controls/Memo.h"
#include "ui/controls/PanelStatusBar.h"
#include "ui/controls/SpinEdit.h"
#include "ui/controls/TrackBar.h"

namespace mirelda {
namespace {

class MainWindowTest : public ::testing::Test {
 protected:
  testing::QtApp app_;
  GstAudioPlayer player_;
  testing::FakeDialogs dialogs_;
  TForm1 form_{player_, dialogs_};

  std::array<QPushButton*, 6> Buttons() const {
    return {form_.Button1, form_.Button2, form_.Button3, form_.Button4, form_.Button5, form_.Button6};
  }
};

struct LayoutCase {
  const char* name;
  QSize requested;
  QSize expectedSize;
  int buttonTop;
  std::array<int, 6> buttonLefts;
  QSize memoSize;
  int sliderTop;
  int sliderWidth;
};

class MainWindowLayoutTest : public MainWindowTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(MainWindowLayoutTest, PlacesControlsForTheWindowSize) {
  const LayoutCase& c = GetParam();
  form_.show();
  form_.resize(c.requested);
  QApplication::processEvents();

  EXPECT_EQ(form_.size(), c.expectedSize);
  const auto buttons = Buttons();
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    EXPECT_EQ(buttons[i]->pos(), QPoint(c.buttonLefts[i], c.buttonTop)) << "Button" << i + 1;
    EXPECT_EQ(buttons[i]->size(), QSize(81, 25));
  }
  EXPECT_EQ(form_.Memo1->geometry(), QRect(QPoint(0, 40), c.memoSize));
  EXPECT_EQ(form_.TrackBar1->geometry(), QRect(0, c.sliderTop, c.sliderWidth, 33));
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, MainWindowLayoutTest,
    ::testing::Values(
        LayoutCase{"Designed", {883, 646}, {883, 646}, 536, {33, 180, 327, 475, 622, 769}, {873, 466}, 506, 873},
        LayoutCase{"Minimum", {600, 400}, {600, 400}, 290, {10, 110, 210, 310, 410, 510}, {590, 220}, 260, 590},
        LayoutCase{"BelowMinimum", {450, 300}, {600, 400}, 290, {10, 110, 210, 310, 410, 510}, {590, 220}, 260, 590},
        LayoutCase{"NarrowAndTall", {599, 900}, {600, 900}, 790, {10, 110, 210, 310, 410, 510}, {590, 720}, 760, 590},
        LayoutCase{"Large", {1601, 1000}, {1601, 1000}, 890, {93, 360, 627, 893, 1160, 1427}, {1591, 820}, 860, 1591}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

TEST_F(MainWindowTest, IsLaidOutForItsDesignedSizeBeforeItIsShown) {
  EXPECT_FALSE(form_.isVisible());
  EXPECT_EQ(form_.size(), QSize(883, 646));
  EXPECT_EQ(form_.pos(), QPoint(371, 120));
  EXPECT_EQ(form_.Button1->pos(), QPoint(33, 536));
  EXPECT_EQ(form_.Memo1->size(), QSize(873, 466));
}

TEST_F(MainWindowTest, StartsWithItsCaptionsDefaultsAndEmptyStatusBar) {
  EXPECT_EQ(form_.windowTitle(), "Mirelda");
  EXPECT_FALSE(form_.windowIcon().pixmap(32, 32).isNull());

  const std::array<QString, 6> captions{"Backward", "Back", "Play", "Skip", "Forward", "Rewind"};
  const auto buttons = Buttons();
  for (std::size_t i = 0; i < buttons.size(); ++i) EXPECT_EQ(buttons[i]->text(), captions[i]);

  struct Field {
    TCSpinEdit* field;
    QString label;
    int min, max, value;
  };
  const std::array<Field, 4> fields{{{form_.CSpinEdit1, "Play", 1, 60, 5},
                                     {form_.CSpinEdit2, "Cycles", 1, 10, 1},
                                     {form_.CSpinEdit3, "Shift back", 0, 10, 1},
                                     {form_.CSpinEdit4, "Pause", 0, 10, 2}}};
  for (std::size_t i = 0; i < fields.size(); ++i) {
    EXPECT_EQ(form_.Labels[i]->text(), fields[i].label);
    EXPECT_EQ(fields[i].field->MinValue(), fields[i].min) << fields[i].label.toStdString();
    EXPECT_EQ(fields[i].field->MaxValue(), fields[i].max) << fields[i].label.toStdString();
    EXPECT_EQ(fields[i].field->Value(), fields[i].value) << fields[i].label.toStdString();
  }

  EXPECT_EQ(form_.Memo1->Text(), "");
  EXPECT_EQ(form_.TrackBar1->minimum(), 0);
  EXPECT_EQ(form_.TrackBar1->Max(), 10);
  EXPECT_EQ(form_.TrackBar1->Position(), 0);
  for (int i = 0; i < PanelStatusBar::kPanelCount; ++i) EXPECT_EQ(form_.StatusBar1->PanelText(i), "");

  const PlaybackState& state = form_.Playback().State();
  EXPECT_FALSE(state.SoundOpened);
  EXPECT_TRUE(state.SliderFollows);
  EXPECT_EQ(state.SeekSpeed, 0);
  EXPECT_FALSE(form_.Document().TextChanged());
  EXPECT_EQ(form_.Document().FileName(), "");
}

TEST_F(MainWindowTest, TicksEverySecondOnAPreciseTimer) {
  ASSERT_NE(form_.Timer1, nullptr);
  EXPECT_TRUE(form_.Timer1->isActive());
  EXPECT_EQ(form_.Timer1->interval(), 1000);
  EXPECT_EQ(form_.Timer1->timerType(), Qt::PreciseTimer);
}

// The File items have the desktop's keys and the speed items F3 and F4; they
// show beside the unchanged captions. The Timestamps and Edit menus, with
// their keys, are checked in their own tests.
TEST_F(MainWindowTest, MenusHaveTheirItemsAndKeys) {
  const QList<QAction*> menus = form_.menuBar()->actions();
  ASSERT_EQ(menus.size(), 6);
  EXPECT_EQ(menus[0]->text(), "File");
  EXPECT_EQ(menus[1]->text(), "Edit");
  EXPECT_EQ(menus[2]->text(), "Playback");
  EXPECT_EQ(menus[3]->text(), "Timestamps");
  EXPECT_EQ(menus[4]->text(), "View");
  EXPECT_EQ(menus[5]->text(), "Help");

  auto itemTexts = [](QMenu* menu) {
    QStringList texts;
    for (QAction* action : menu->actions()) {
      QString text = action->isSeparator() ? QStringLiteral("-") : action->text();
      if (!action->shortcut().isEmpty()) text += " (" + action->shortcut().toString() + ")";
      texts << text;
    }
    return texts;
  };
  EXPECT_EQ(itemTexts(form_.FileMenu),
            QStringList({"Open sound", "-", "New (Ctrl+N)", "Open (Ctrl+O)", "Save (Ctrl+S)",
                         "Save as (Ctrl+Shift+S)", "Export", "-", "Exit (Ctrl+Q)"}));
  EXPECT_EQ(itemTexts(form_.PlaybackMenu), QStringList({"Slower (F3)", "Faster (F4)", "Normal speed", "-",
                                                        "Start fragments at pauses in speech", "-",
                                                        QStringLiteral("Foot pedal\u2026"), "Sound…"}));
  EXPECT_EQ(itemTexts(form_.ViewMenu), QStringList({"Waveform", "Video"}));
  EXPECT_FALSE(form_.WaveformItem->isChecked());
  EXPECT_FALSE(form_.VideoItem->isChecked());
  EXPECT_EQ(itemTexts(form_.HelpMenu), QStringList({"About"}));
}

TEST_F(MainWindowTest, TabMovesThroughTheControlsInDesignedOrder) {
  const std::array<QWidget*, 12> order{form_.Memo1,      form_.TrackBar1,  form_.CSpinEdit1, form_.CSpinEdit2,
                                       form_.CSpinEdit3, form_.CSpinEdit4, form_.Button1,    form_.Button2,
                                       form_.Button3,    form_.Button4,    form_.Button5,    form_.Button6};
  auto owner = [&](QWidget* w) -> QWidget* {
    for (QWidget* control : order) {
      if (w == control || control->isAncestorOf(w) || w == control->focusProxy()) return control;
    }
    return nullptr;
  };
  std::vector<QString> visited;
  QWidget* w = form_.Memo1;
  for (int step = 0; step < 200 && visited.size() < order.size(); ++step) {
    QWidget* control = owner(w);
    if (control && (w->focusPolicy() & Qt::TabFocus) && (visited.empty() || visited.back() != control->objectName())) {
      visited.push_back(control->objectName());
    }
    w = w->nextInFocusChain();
  }
  std::vector<QString> expected;
  for (QWidget* control : order) expected.push_back(control->objectName());
  EXPECT_EQ(visited, expected);
}

TEST_F(MainWindowTest, EveryCaptionFitsItsDesignedPlace) {
  for (QLabel* label : form_.Labels) {
    const QFontMetrics metrics(label->font());
    EXPECT_LE(metrics.horizontalAdvance(label->text()), label->width()) << label->text().toStdString();
    EXPECT_LE(metrics.height(), label->height()) << label->text().toStdString();
  }
  for (QPushButton* button : Buttons()) {
    const QFontMetrics metrics(button->font());
    EXPECT_LE(metrics.horizontalAdvance(button->text()) + 12, button->width()) << button->text().toStdString();
  }
}

TEST_F(MainWindowTest, ExposesItsControlsToScreenReaders) {
  EXPECT_EQ(form_.Memo1->accessibleName(), "Transcript");
  EXPECT_EQ(form_.TrackBar1->accessibleName(), "Position");
  EXPECT_EQ(form_.CSpinEdit1->accessibleName(), "Play");
  EXPECT_EQ(form_.CSpinEdit2->accessibleName(), "Cycles");
  EXPECT_EQ(form_.CSpinEdit3->accessibleName(), "Shift back");
  EXPECT_EQ(form_.CSpinEdit4->accessibleName(), "Pause");
}

}  // namespace
}  // namespace mirelda
