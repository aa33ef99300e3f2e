/*
 * Inserts timestamps with F2 and goes to them with Shift+F2 or Ctrl+click, checking the text, the
 * player's commands and what the window shows. F2 reads the player's position, adds the time of
 * recording start and writes the sum in the format ticked in the menu; going to a timestamp
 * subtracts that start again and keeps the result within the sound. Format and start survive
 * NewRun, so they carry over from one table case to the next unless a case sets them itself.
 */
#include <memory>

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>
#include <QTimer>

#include "tests/ui/EditWindowFixture.h"
#include "ui/TimestampCommands.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/controls/Memo.h"
#include "ui/controls/PanelStatusBar.h"
#include "ui/controls/SpinEdit.h"
#include "ui/controls/TrackBar.h"

namespace mirelda {
namespace {

// The main window, with the Timestamps menu's items at hand.
class TimestampsWindowTest : public testing::EditWindowTest {
 protected:
  void Choose(const QString& caption) {
    for (QAction* action : form_->TimestampsMenu->actions()) {
      if (action->text() == caption) return action->trigger();
    }
    // A wrong caption fails the test here; Item returns null for it instead.
    ADD_FAILURE() << "no item " << caption.toStdString();
  }

  QAction* Item(const QString& caption) {
    for (QAction* action : form_->TimestampsMenu->actions()) {
      if (action->text() == caption) return action;
    }
    return nullptr;
  }

  void SetRecordingStart(const QString& answer) {
    // The answer has to be queued first, because the dialog takes it while the menu item is being
    // triggered.
    dialogs_.recordingStartAnswers.push_back(answer);
    Choose(QStringLiteral("Time of recording start\u2026"));
  }

  // The middle of the character at `position`, in the text area's viewport.
  QPoint PointAt(int position) {
    // A cursor of its own measures the places, so the text area's cursor, which the tests check,
    // does not move.
    QTextCursor cursor(form_->Memo1->document());
    cursor.setPosition(position);
    const QRect before = form_->Memo1->cursorRect(cursor);
    // `position` must have a character after it on the same line: the middle is halfway between
    // the cursor's places before and after that character.
    cursor.setPosition(position + 1);
    const QRect after = form_->Memo1->cursorRect(cursor);
    return QPoint((before.left() + after.left()) / 2, before.center().y());
  }

  // Where the view shows the sound after a jump, in one line.
  QString Shown() {
    return form_->Button3->text() + " " + QString::number(form_->TrackBar1->Position()) + " " +
           form_->StatusBar1->PanelText(2);
  }

};

TEST_F(TimestampsWindowTest, MenuSitsAfterPlaybackAndOffersTheFormats) {
  QStringList menus;
  for (QAction* menu : form_->menuBar()->actions()) menus << menu->text();
  EXPECT_EQ(menus, QStringList({"File", "Edit", "Playback", "Timestamps", "View", "Help"}));

  QStringList items;
  for (QAction* action : form_->TimestampsMenu->actions()) {
    // Separators are listed as "-", so the grouping of the menu is compared along with its
    // captions.
    items << (action->isSeparator() ? QStringLiteral("-") : action->text());
  }
  EXPECT_EQ(items, QStringList({"Insert timestamp", "Go to timestamp", "-", "[hh:mm:ss]", "(hh:mm:ss)",
                                "[hh:mm:ss.d]", "#hh:mm:ss-d#", "hh:mm:ss", "-",
                                QStringLiteral("Time of recording start\u2026")}));
  EXPECT_EQ(Item("Insert timestamp")->shortcut(), QKeySequence(Qt::Key_F2));
  EXPECT_EQ(Item("Go to timestamp")->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_F2));
  EXPECT_TRUE(Item("[hh:mm:ss]")->isChecked());
  // The formats exclude one another: choosing one unticks the one ticked before.
  Choose(QStringLiteral("#hh:mm:ss-d#"));
  EXPECT_FALSE(Item("[hh:mm:ss]")->isChecked());
  EXPECT_TRUE(Item("#hh:mm:ss-d#")->isChecked());
}

// The time is the player's at the moment of the key: where the sound is
// while it plays, where Play will start while stopped.
TEST_F(TimestampsWindowTest, F2InsertsTheTimeAtTheCursorWhicheverControlHasTheFocus) {
  // What a case does before the key is a std::function because it captures the test and a time;
  // the lambdas that pick a control capture nothing and convert to plain function pointers.
  struct Case {
    const char* name;
    std::function<void()> setUp;
    const char* format;
    const char* recordingStart;  // empty: left at 00:00:00
    QWidget* (*focus)(TForm1&);
    const char* expected;
  };
  auto memo = [](TForm1& form) -> QWidget* { return form.Memo1; };
  // A compound control may hand its focus to an inner field, and the key has to go to the widget
  // that really takes it.
  auto spinField = [](TForm1& form) -> QWidget* {
    return form.CSpinEdit1->focusProxy() ? form.CSpinEdit1->focusProxy() : form.CSpinEdit1;
  };
  auto slider = [](TForm1& form) -> QWidget* { return form.TrackBar1; };
  const auto playFor = [this](std::int32_t ms) {
    // The time is captured by value, since the returned function runs after playFor has ended.
    return [this, ms] {
      form_->Playback().PlayStop();
      player_.Advance(ms);
    };
  };
  // Times are cut to the unit shown, not rounded: 59'999 ms is 00:00:59, and 3'723'456 ms is
  // 01:02:03, or 01:02:03.4 with tenths. A recording start of 10:00:00 makes it 11:02:03. That
  // case comes last because the start is remembered, and a case with an empty start does not set
  // it back.
  const Case cases[] = {
      {"JustOpened", [] {}, "[hh:mm:ss]", "", memo, "Hello [00:00:00] world"},
      {"Playing", playFor(3'723'456), "[hh:mm:ss]", "", memo, "Hello [01:02:03] world"},
      {"PlayingTenths", playFor(3'723'456), "[hh:mm:ss.d]", "", spinField, "Hello [01:02:03.4] world"},
      {"PlayingHashes", playFor(3'723'456), "#hh:mm:ss-d#", "", slider, "Hello #01:02:03-4# world"},
      {"PlayingParentheses", playFor(59'999), "(hh:mm:ss)", "", memo, "Hello (00:00:59) world"},
      {"PlayingPlain", playFor(59'999), "hh:mm:ss", "", memo, "Hello 00:00:59 world"},
      {"RewoundWhilePlaying",
       [&] {
         // playFor only builds the function; the second pair of parentheses runs it, so that there
         // is something to rewind.
         playFor(90'000)();
         form_->Playback().Rewind();
       },
       "[hh:mm:ss]", "", memo, "Hello [00:00:00] world"},
      {"WithRecordingStart", playFor(3'723'456), "[hh:mm:ss]", "10:00:00", memo, "Hello [11:02:03] world"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewRun();
    OpenSound();
    Choose(QString::fromLatin1(c.format));
    if (*c.recordingStart) SetRecordingStart(QString::fromLatin1(c.recordingStart));
    c.setUp();
    // Position 6 is just before "world". The timestamp brings its own space after it, which is why
    // the expected texts have one on both sides.
    SetTextAndCursor(QStringLiteral("Hello world"), 6);
    // Clears the commands of the preparation, so that anything logged afterwards comes from F2.
    player_.TakeLog();
    QWidget* target = c.focus(*form_);
    target->setFocus();

    QTest::keyClick(target, Qt::Key_F2);

    EXPECT_EQ(form_->Memo1->Text(), QString::fromLatin1(c.expected));
    EXPECT_EQ(player_.TakeLog(), "") << "inserting does not touch the player";
    // The field keeps its number even when F2 was pressed in it.
    EXPECT_EQ(form_->CSpinEdit1->Text(), "5");
    EXPECT_TRUE(dialogs_.errors.empty());
  }
}

TEST_F(TimestampsWindowTest, AnInsertedTimestampMarksTheTextChangedAndUndoTakesItBack) {
  OpenSound();
  form_->Playback().PlayStop();
  player_.Advance(65'000);
  // Shows that opening and playing leave the text unchanged, so the mark checked below can only
  // come from F2.
  ASSERT_FALSE(form_->Document().TextChanged());
  QTest::keyClick(form_->Memo1, Qt::Key_F2);
  EXPECT_EQ(form_->Memo1->Text(), "[00:01:05] ");
  EXPECT_TRUE(form_->Document().TextChanged());
  // One undo takes back the timestamp and its space together.
  QTest::keyClick(form_->Memo1, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(form_->Memo1->Text(), "");
}

TEST_F(TimestampsWindowTest, F2WithoutASoundDoesNothing) {
  SetTextAndCursor(QStringLiteral("Hello"), 5);
  QTest::keyClick(form_->Memo1, Qt::Key_F2);
  EXPECT_EQ(form_->Memo1->Text(), "Hello");
  EXPECT_TRUE(dialogs_.errors.empty());
}

// Shift+F2 goes to the timestamp the cursor is in, or else to the nearest
// one before it on the same line or above, and starts a fragment there.
TEST_F(TimestampsWindowTest, ShiftF2GoesToTheTimestampAtOrBeforeTheCursor) {
  // The numbers at the right are cursor positions, each line break counting as one. The accented
  // letter counts as one as well, though it takes two bytes in UTF-8; a search by bytes would miss
  // the time after it.
  const QString text = QStringLiteral(
      "intro\n"                      // 0..5
      "[00:01:00] first part\n"      // 6..27
      "second (00:02:30.5) more\n"   // 28..52
      "caf\u00e9 at 1:05:00 met\n"   // 53..72
      "no time here");               // 73..85
  struct Case {
    const char* name;
    int cursor;
    const char* recordingStart;
    const char* commands;
    const char* shown;
  };
  // The timestamp (00:02:30.5) fills positions 35 to 46, so 40 is inside it and 47 just behind it;
  // both go to 150500 ms, which the panel shows as 150 whole seconds. At 28 nothing precedes the
  // cursor on its line, so the line above gives 60000. A start of 00:01:00 leaves 150500 - 60000 =
  // 90500. With a start of 00:05:00, 00:01:00 would be 240 seconds before the sound begins, so it
  // goes to 0.
  const Case cases[] = {
      {"InsideOne", 40, "", "Stop,SetStartPosition(150500),Play", "Stop 150500 Position: 150 from 7200"},
      {"AtTheEndOfOne", 47, "", "Stop,SetStartPosition(150500),Play", "Stop 150500 Position: 150 from 7200"},
      {"AfterOneOnTheLine", 52, "", "Stop,SetStartPosition(150500),Play", "Stop 150500 Position: 150 from 7200"},
      {"LineStartLooksAbove", 28, "", "Stop,SetStartPosition(60000),Play", "Stop 60000 Position: 60 from 7200"},
      {"HandTypedAfterAnAccent", 70, "", "Stop,SetStartPosition(3900000),Play",
       "Stop 3900000 Position: 3900 from 7200"},
      {"LinesWithoutAbove", 80, "", "Stop,SetStartPosition(3900000),Play", "Stop 3900000 Position: 3900 from 7200"},
      {"NoneBefore", 3, "", "", "Play 0 "},
      {"RecordingStartSubtracted", 40, "00:01:00", "Stop,SetStartPosition(90500),Play",
       "Stop 90500 Position: 90 from 7200"},
      {"BeforeTheRecordingStart", 20, "00:05:00", "Stop,SetStartPosition(0),Play", "Stop 0 Position: 0 from 7200"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewRun();
    OpenSound();
    // The cases that set a start come after those without one, because NewRun keeps the start of
    // the case before.
    if (*c.recordingStart) SetRecordingStart(QString::fromLatin1(c.recordingStart));
    SetTextAndCursor(text, c.cursor);

    QTest::keyClick(form_->Memo1, Qt::Key_F2, Qt::ShiftModifier);

    EXPECT_EQ(player_.TakeLog(), c.commands);
    EXPECT_EQ(Shown(), QString::fromLatin1(c.shown));
    EXPECT_EQ(form_->Memo1->Text(), text) << "going does not type";
    // The cursor stays where the user was typing, though the sound has moved.
    EXPECT_EQ(form_->Memo1->textCursor().position(), c.cursor);
  }
}

TEST_F(TimestampsWindowTest, ATimePastTheEndGoesToTheEnd) {
  OpenSound();
  SetTextAndCursor(QStringLiteral("[05:00:00]"), 3);
  QTest::keyClick(form_->Memo1, Qt::Key_F2, Qt::ShiftModifier);
  // Five hours are 18000000 ms, more than the two hours of the sound, so the start is held at its
  // length, 7200000 ms.
  EXPECT_EQ(player_.TakeLog(), "Stop,SetStartPosition(7200000),Play");
  EXPECT_TRUE(dialogs_.errors.empty());
}

TEST_F(TimestampsWindowTest, CtrlClickOnATimestampGoesThereAndElsewhereOnlyPlacesTheCursor) {
  OpenSound();
  const QString text = QStringLiteral("say [00:00:42] hello");
  form_->Memo1->SetText(text);
  // Lets the text be laid out first; PointAt reads its places from that layout.
  QApplication::processEvents();
  struct Case {
    const char* name;
    int onCharacter;
    Qt::KeyboardModifiers modifiers;
    const char* commands;
  };
  // The timestamp with its brackets fills characters 4 to 13; 17 lies within "hello".
  const Case cases[] = {
      {"CtrlOnTheTimestamp", 9, Qt::ControlModifier, "Stop,SetStartPosition(42000),Play"},
      {"CtrlOnItsBracket", 4, Qt::ControlModifier, "Stop,SetStartPosition(42000),Play"},
      {"CtrlOnOtherText", 17, Qt::ControlModifier, ""},
      {"WithoutCtrl", 9, Qt::NoModifier, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The click goes to the viewport, because the points are in its coordinates and not in those
    // of the whole text area.
    QTest::mouseClick(form_->Memo1->viewport(), Qt::LeftButton, c.modifiers, PointAt(c.onCharacter));
    EXPECT_EQ(player_.TakeLog(), c.commands);
    const int cursor = form_->Memo1->textCursor().position();
    // A click in the middle of a character may put the cursor on either side of it, so both
    // positions are right.
    EXPECT_TRUE(cursor == c.onCharacter || cursor == c.onCharacter + 1) << "cursor at " << cursor;
    EXPECT_FALSE(form_->Memo1->textCursor().hasSelection());
    EXPECT_EQ(form_->Memo1->Text(), text);
  }
}

// Going to a timestamp starts the sound: from then on the tick waits a
// second of the recording, as after Play.
TEST_F(TimestampsWindowTest, GoingToATimestampPutsTheTickInStepWithTheSound) {
  OpenSound();
  QTest::keyClick(form_->Memo1, Qt::Key_F3);
  QTest::keyClick(form_->Memo1, Qt::Key_F3);  // 80 %
  SetTextAndCursor(QStringLiteral("say [00:00:42] hello"), 9);
  QApplication::processEvents();
  // The lower speed alone does not change the interval while the sound is stopped; only then does
  // 1250 below show that going to the timestamp did it.
  ASSERT_EQ(form_->Timer1->interval(), 1000);

  QTest::keyClick(form_->Memo1, Qt::Key_F2, Qt::ShiftModifier);
  EXPECT_EQ(form_->Timer1->interval(), 1250) << "by the key";

  // Stops the sound and brings back 1000, so that the click has a change of its own to show.
  QTest::keyClick(form_->Memo1, Qt::Key_F7);
  ASSERT_EQ(form_->Timer1->interval(), 1000);
  QTest::mouseClick(form_->Memo1->viewport(), Qt::LeftButton, Qt::ControlModifier, PointAt(9));
  EXPECT_EQ(form_->Timer1->interval(), 1250) << "by a Ctrl+click";
  // The log is taken once, for the whole test: the single Stop after the first Play is F7's, and
  // the next Stop opens the Ctrl+click's own three commands.
  EXPECT_EQ(player_.TakeLog(),
            "SetSpeed(90),SetSpeed(80),Stop,SetStartPosition(42000),Play,Stop,Stop,SetStartPosition(42000),Play");
}

TEST_F(TimestampsWindowTest, RecordingStartIsAskedShownAgainAndRefusedWhenNoTime) {
  // Spaces around the time are dropped and a single hour digit is enough; the next dialog offers
  // it as 01:30:00.
  SetRecordingStart(QStringLiteral(" 1:30:00 "));
  SetRecordingStart(QStringLiteral("abc"));
  // Well formed, but 75 is no number of minutes, so it is refused like plain words.
  SetRecordingStart(QStringLiteral("1:75:00"));
  SetRecordingStart(QString());  // cancelled
  // The dialog's first text is noted at each opening: 00:00:00 before anything was set, then
  // 01:30:00 three times, as neither refused answer replaced it.
  EXPECT_EQ(dialogs_.recordingStartInitials,
            (std::vector<QString>{"00:00:00", "01:30:00", "01:30:00", "01:30:00"}));
  // Two errors for four answers: cancelling is not a mistake and says nothing.
  EXPECT_EQ(dialogs_.errors,
            std::vector<QString>({"\"abc\" is not a time. Type the time of recording start as hh:mm:ss, for example "
                                  "01:30:00.",
                                  "\"1:75:00\" is not a time. Type the time of recording start as hh:mm:ss, for "
                                  "example 01:30:00."}));
  // One hour and a half in milliseconds: 90 * 60'000 = 5400000.
  EXPECT_EQ(form_->Timestamps->RecordingStart(), 90 * 60'000);
}

TEST_F(TimestampsWindowTest, FormatAndRecordingStartAreRememberedForTheNextRun) {
  Choose(QStringLiteral("(hh:mm:ss)"));
  SetRecordingStart(QStringLiteral("00:00:10.5"));

  NewRun();
  EXPECT_TRUE(Item("(hh:mm:ss)")->isChecked());
  OpenSound();
  SetTextAndCursor(QString(), 0);
  QTest::keyClick(form_->Memo1, Qt::Key_F2);
  // The position is 0, so the start alone is written; this format has no tenths, and 10.5 seconds
  // become 00:00:10.
  EXPECT_EQ(form_->Memo1->Text(), "(00:00:10) ");
  // An empty answer cancels the dialog, which is opened only to see the text it offers: the half
  // second was kept though the format does not show it.
  dialogs_.recordingStartAnswers.push_back(QString());
  Choose(QStringLiteral("Time of recording start\u2026"));
  EXPECT_EQ(dialogs_.recordingStartInitials.back(), "00:00:10.5");
}

TEST_F(TimestampsWindowTest, KeysRestWhileADialogIsOpen) {
  OpenSound();
  // The cursor is right behind a timestamp and a sound is open, so either key would have an effect
  // if it reached the main window.
  SetTextAndCursor(QStringLiteral("[00:00:30]"), 10);
  TAboutBox box(dialogs_, form_.get());
  box.open();
  QApplication::setActiveWindow(&box);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&box));

  QTest::keyClick(&box, Qt::Key_F2);
  QTest::keyClick(&box, Qt::Key_F2, Qt::ShiftModifier);

  EXPECT_EQ(form_->Memo1->Text(), "[00:00:30]");
  EXPECT_EQ(player_.TakeLog(), "");
}

}  // namespace
}  // namespace mirelda
