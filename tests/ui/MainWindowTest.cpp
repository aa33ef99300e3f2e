/*
 * Checks the main window as it stands right after construction or a resize: geometry, captions,
 * defaults, timer, menus, tab order and accessible names. Each test gets a fresh window built on
 * the real player and scripted dialogs, and reads the window's public controls directly. No sound
 * is opened and no button clicked, so the values compared are the starting ones. Only the layout
 * cases show the window; the others rely on the constructor having finished its work.
 */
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
#include "tests/ui/WindowKit.h"
#include "ui/Unit1.h"
#include "ui/controls/Memo.h"
#include "ui/controls/PanelStatusBar.h"
#include "ui/controls/SpinEdit.h"
#include "ui/controls/TrackBar.h"

namespace mirelda {
namespace {

class MainWindowTest : public ::testing::Test {
 protected:
  // The order of these members matters: they are built from top to bottom and destroyed in
  // reverse. The application object comes before any widget, and the window comes last because it
  // is made from the kit and the player and must go before them.
  testing::QtApp app_;
  GstAudioPlayer player_;
  testing::FakeDialogs dialogs_;
  testing::WindowKit kit_{dialogs_};
  TForm1 form_{kit_.Parts(player_)};

  // Index i is Button i + 1; the expected captions and left edges below are listed in this same
  // order.
  std::array<QPushButton*, 6> Buttons() const {
    return {form_.Button1, form_.Button2, form_.Button3, form_.Button4, form_.Button5, form_.Button6};
  }
};

// One window size and the geometry it must give. The requested and expected sizes differ where the
// window's minimum of 600 by 400 holds; all the other numbers follow from the expected size.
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

// The parameter comes on top of the plain fixture, so every size is tried on a new window and no
// case inherits the layout of the one before.
class MainWindowLayoutTest : public MainWindowTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(MainWindowLayoutTest, PlacesControlsForTheWindowSize) {
  const LayoutCase& c = GetParam();
  // Shown before it is resized, since Qt holds back the resize event of a hidden widget until it
  // is shown. Pending events are then processed, so that the positions read below are the settled
  // ones.
  form_.show();
  form_.resize(c.requested);
  QApplication::processEvents();

  EXPECT_EQ(form_.size(), c.expectedSize);
  const auto buttons = Buttons();
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    EXPECT_EQ(buttons[i]->pos(), QPoint(c.buttonLefts[i], c.buttonTop)) << "Button" << i + 1;
    EXPECT_EQ(buttons[i]->size(), QSize(81, 25));
  }
  // The text area starts at y 40 and ends where the slider begins: at the designed size 40 + 466 =
  // 506.
  EXPECT_EQ(form_.Memo1->geometry(), QRect(QPoint(0, 40), c.memoSize));
  EXPECT_EQ(form_.TrackBar1->geometry(), QRect(0, c.sliderTop, c.sliderWidth, 33));
}

// The numbers follow one rule. The text area is 10 narrower and 180 lower than the window, the
// slider starts 140 and the buttons 110 above its bottom edge. Each button is centred in a sixth
// of the width: at 883 a sixth is 147.17, so the first left edge is (147.17 - 81) / 2 = 33.08,
// giving 33, and the fourth is 474.58, giving 475. The name of each case becomes the end of its
// test name, so it must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Sizes, MainWindowLayoutTest,
    ::testing::Values(
        LayoutCase{"Designed", {883, 646}, {883, 646}, 536, {33, 180, 327, 475, 622, 769}, {873, 466}, 506, 873},
        LayoutCase{"Minimum", {600, 400}, {600, 400}, 290, {10, 110, 210, 310, 410, 510}, {590, 220}, 260, 590},
        LayoutCase{"BelowMinimum", {450, 300}, {600, 400}, 290, {10, 110, 210, 310, 410, 510}, {590, 220}, 260, 590},
        LayoutCase{"NarrowAndTall", {599, 900}, {600, 900}, 790, {10, 110, 210, 310, 410, 510}, {590, 720}, 760, 590},
        LayoutCase{"Large", {1601, 1000}, {1601, 1000}, 890, {93, 360, 627, 893, 1160, 1427}, {1591, 820}, 860, 1591}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

// No event is processed here, so size, position and control geometry must all be set by the
// constructor itself. The numbers match the "Designed" layout case.
TEST_F(MainWindowTest, IsLaidOutForItsDesignedSizeBeforeItIsShown) {
  EXPECT_FALSE(form_.isVisible());
  EXPECT_EQ(form_.size(), QSize(883, 646));
  EXPECT_EQ(form_.pos(), QPoint(371, 120));
  EXPECT_EQ(form_.Button1->pos(), QPoint(33, 536));
  EXPECT_EQ(form_.Memo1->size(), QSize(873, 466));
}

TEST_F(MainWindowTest, StartsWithItsCaptionsDefaultsAndEmptyStatusBar) {
  EXPECT_EQ(form_.windowTitle(), "Mirelda");
  // An icon that failed to load gives a null pixmap, which a check of the icon object alone could
  // miss.
  EXPECT_FALSE(form_.windowIcon().pixmap(32, 32).isNull());

  const std::array<QString, 6> captions{"Backward", "Back", "Play", "Skip", "Forward", "Rewind"};
  const auto buttons = Buttons();
  for (std::size_t i = 0; i < buttons.size(); ++i) EXPECT_EQ(buttons[i]->text(), captions[i]);

  // Expected label, range and starting value of a number field. Labels are matched by index, so
  // the rows must stay in the order of the window's Labels.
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
  // Without a sound the slider still has a range, 0 to 10, rather than an empty one.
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

// Qt's default coarse timer may drift by 5 percent, which is 50 ms on this interval; the precise
// type keeps to about a millisecond. The timer already runs before any sound is opened.
TEST_F(MainWindowTest, TicksEverySecondOnAPreciseTimer) {
  ASSERT_NE(form_.Timer1, nullptr);
  EXPECT_TRUE(form_.Timer1->isActive());
  EXPECT_EQ(form_.Timer1->interval(), 1000);
  EXPECT_EQ(form_.Timer1->timerType(), Qt::PreciseTimer);
}

// Each menu's items with their keys and check marks, a submenu's items
// indented under it: what the user sees, in the order seen.
QStringList MenuTree(const QList<QAction*>& items, const QString& indent = QString()) {
  QStringList lines;
  for (const QAction* action : items) {
    // A separator has no caption to show, so a dash marks its place and its position is compared
    // too.
    QString line = indent + (action->isSeparator() ? QStringLiteral("-") : action->text());
    // The key is written in Qt's portable form, so "Ctrl+S" reads the same whatever the language
    // of the system.
    if (!action->shortcut().isEmpty()) line += " (" + action->shortcut().toString() + ")";
    if (action->isCheckable()) line += action->isChecked() ? " [x]" : " [ ]";
    lines << line;
    // The submenu's lines are appended to the same flat list, right after their parent and two
    // spaces deeper. The menu bar's own actions are the menus, so one call on them walks
    // everything.
    if (action->menu() != nullptr) lines << MenuTree(action->menu()->actions(), indent + "  ");
  }
  return lines;
}

// The menus are made from the command table; what they show stays as users
// know it: the captions, their order and places, the keys, and the File
// items with the desktop's keys beside the unchanged captions.
TEST_F(MainWindowTest, MenusShowEveryItemInItsPlaceWithItsKey) {
  // Compared as one whole list, so an item added, removed, moved, renamed or given another key
  // fails here. The marks also fix the starting choices, such as [hh:mm:ss] as the checked
  // timestamp format.
  EXPECT_EQ(MenuTree(form_.menuBar()->actions()),
            QStringList({"File",
                         "  Open sound",
                         "  -",
                         "  New (Ctrl+N)",
                         "  Open (Ctrl+O)",
                         "  Save (Ctrl+S)",
                         "  Save as (Ctrl+Shift+S)",
                         "  Export",
                         "    SubRip subtitles (.srt)\u2026",
                         "    WebVTT subtitles (.vtt)\u2026",
                         "    OpenDocument text (.odt)\u2026",
                         "    Word document (.docx)\u2026",
                         "  -",
                         "  Exit (Ctrl+Q)",
                         "Edit",
                         "  Undo (Ctrl+Z)",
                         "  Redo (Ctrl+Shift+Z)",
                         "  Cut (Ctrl+X)",
                         "  Copy (Ctrl+C)",
                         "  Paste (Ctrl+V)",
                         "  Select all (Ctrl+A)",
                         "  -",
                         "  Find\u2026 (Ctrl+F)",
                         "  Find next (Ctrl+G)",
                         "  Find previous (Ctrl+Shift+G)",
                         "  Replace\u2026 (Ctrl+H)",
                         "  -",
                         "  Snippets\u2026",
                         "  -",
                         "  Spelling",
                         "    Check spelling as you type [x]",
                         "    -",
                         "Playback",
                         "  Slower (F3)",
                         "  Faster (F4)",
                         "  Normal speed",
                         "  -",
                         "  Start fragments at pauses in speech [ ]",
                         "  -",
                         "  Foot pedal\u2026",
                         "  Sound\u2026",
                         "Timestamps",
                         "  Insert timestamp (F2)",
                         "  Go to timestamp (Shift+F2)",
                         "  -",
                         "  [hh:mm:ss] [x]",
                         "  (hh:mm:ss) [ ]",
                         "  [hh:mm:ss.d] [ ]",
                         "  #hh:mm:ss-d# [ ]",
                         "  hh:mm:ss [ ]",
                         "  -",
                         "  Time of recording start\u2026",
                         "View",
                         "  Waveform [ ]",
                         "  Video [ ]",
                         "Help",
                         "  About"}));
  EXPECT_EQ(form_.FileMenu->title(), "File");
  EXPECT_EQ(form_.PlaybackMenu->title(), "Playback");
  EXPECT_EQ(form_.ViewMenu->title(), "View");
  EXPECT_EQ(form_.HelpMenu->title(), "Help");
}

// Follows Qt's focus chain from the text area and notes each control the first time Tab would stop
// in it. The chain also runs through inner widgets, labels and other widgets that take no Tab, so
// those are either mapped to their control or passed over.
TEST_F(MainWindowTest, TabMovesThroughTheControlsInDesignedOrder) {
  const std::array<QWidget*, 12> order{form_.Memo1,      form_.TrackBar1,  form_.CSpinEdit1, form_.CSpinEdit2,
                                       form_.CSpinEdit3, form_.CSpinEdit4, form_.Button1,    form_.Button2,
                                       form_.Button3,    form_.Button4,    form_.Button5,    form_.Button6};
  // Maps a widget to the listed control it belongs to: the control itself, a widget inside it, or
  // the one it hands its focus to. Anything else gives null and is skipped.
  auto owner = [&](QWidget* w) -> QWidget* {
    for (QWidget* control : order) {
      if (w == control || control->isAncestorOf(w) || w == control->focusProxy()) return control;
    }
    return nullptr;
  };
  std::vector<QString> visited;
  QWidget* w = form_.Memo1;
  // The chain is a ring without an end, so the step limit stops the walk when a control is never
  // reached; the comparison then fails on the shorter list.
  for (int step = 0; step < 200 && visited.size() < order.size(); ++step) {
    QWidget* control = owner(w);
    // Several stops in a row within one control count once. Coming back to it after another
    // control adds it again, which shows as a wrong order. Names stand for the controls, so they
    // must differ between neighbours.
    if (control && (w->focusPolicy() & Qt::TabFocus) && (visited.empty() || visited.back() != control->objectName())) {
      visited.push_back(control->objectName());
    }
    w = w->nextInFocusChain();
  }
  std::vector<QString> expected;
  for (QWidget* control : order) expected.push_back(control->objectName());
  EXPECT_EQ(visited, expected);
}

// Measured with each widget's own font, so a longer caption or a larger font fails here before it
// is cut off on screen.
TEST_F(MainWindowTest, EveryCaptionFitsItsDesignedPlace) {
  for (QLabel* label : form_.Labels) {
    const QFontMetrics metrics(label->font());
    EXPECT_LE(metrics.horizontalAdvance(label->text()), label->width()) << label->text().toStdString();
    EXPECT_LE(metrics.height(), label->height()) << label->text().toStdString();
  }
  for (QPushButton* button : Buttons()) {
    const QFontMetrics metrics(button->font());
    // The 12 pixels are kept free beside the caption: in a button 81 wide the text may take at
    // most 69.
    EXPECT_LE(metrics.horizontalAdvance(button->text()) + 12, button->width()) << button->text().toStdString();
  }
}

// The number fields carry the same names as their labels, so a label that is reworded needs its
// accessible name changed with it.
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
