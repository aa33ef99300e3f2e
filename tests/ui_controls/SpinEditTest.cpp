/*
 * Drives a spin field with synthesized key, mouse, clipboard, drag and focus events inside a shown
 * window, and compares the number it reports with the text it displays. MakeField builds a new
 * window with the field focused, and LeaveField moves the focus to a neighbour, which ends the
 * editing. A number outside the range may stand while the field has the focus and is brought into
 * range on leaving, so the tests look at the text both before and after that move.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include "tests/ui_controls/QtTestApp.h"
#include "ui/controls/SpinEdit.h"

namespace mirelda {
namespace {

class SpinEditTest : public test::QtTest {
 protected:
  // A shown window holding the field and a second control to move the
  // focus to.
  TCSpinEdit* MakeField(int minValue, int maxValue, int value) {
    // Replacing the window deletes the previous one together with its children, so a field pointer
    // from an earlier call must not be used after this one.
    window_ = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(window_.get());
    field_ = new TCSpinEdit(minValue, maxValue);
    other_ = new QLineEdit;
    layout->addWidget(field_);
    layout->addWidget(other_);
    field_->SetValue(value);
    window_->show();
    QApplication::setActiveWindow(window_.get());
    // Keyboard focus needs an active window. This is an EXPECT because ASSERT macros can only be
    // used in functions returning void.
    EXPECT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    field_->setFocus(Qt::TabFocusReason);
    return field_;
  }

  // Moves the focus for real, so that the field gets its own focus-out event, then handles
  // whatever was queued by it before the caller looks at the text.
  void LeaveField() {
    other_->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
  }

  // Owns the field and its neighbour through Qt's parent links; the two raw pointers below are
  // valid only as long as this window.
  std::unique_ptr<QWidget> window_;
  TCSpinEdit* field_ = nullptr;
  QLineEdit* other_ = nullptr;
};

enum class Act { None, UpKey, DownKey, UpButton, DownButton };

struct SpinCase {
  const char* name;
  int min, max, start;
  // Null leaves the starting text alone, while an empty string clears the field and types nothing.
  const char* typed;     // typed over the whole text, when set
  const char* placed;    // put in by setText (text the keyboard cannot make)
  Act act;
  int read;              // Value() after typing and the action
  const char* shownAfterRead;
  const char* shownAfterLeaving;
};

// A step first brings the typed number into the range and then moves by one: 75 in 1 to 60 becomes
// 60, and Down gives 59; -3 in 0 to 10 becomes 0, and Up gives 1. Text that is no number counts as
// the minimum, so Up from an empty field in 1 to 60 gives 2. The lowest int is written as
// -2147483647 - 1 because 2147483648 does not fit an int before the minus is applied.
const SpinCase kSpinCases[] = {
    {"InRange", 1, 60, 5, "7", nullptr, Act::None, 7, "7", "7"},
    {"AboveRangeUntilLeft", 1, 60, 5, "75", nullptr, Act::None, 75, "75", "60"},
    {"BelowRangeUntilLeft", 0, 10, 5, "-3", nullptr, Act::None, -3, "-3", "0"},
    {"LargestInt", 1, 60, 5, "2147483647", nullptr, Act::None, 2147483647, "2147483647", "60"},
    {"TooLargeFor32Bits", 1, 60, 5, "99999999999", nullptr, Act::None, 1, "1", "1"},
    {"LettersAreNotTyped", 1, 60, 5, "abc", nullptr, Act::None, 1, "1", "1"},
    {"Empty", 1, 60, 5, "", nullptr, Act::None, 1, "1", "1"},
    {"LoneMinus", 0, 10, 5, "-", nullptr, Act::None, 0, "0", "0"},
    {"LeadingSpace", 1, 60, 5, nullptr, " 5", Act::None, 1, "1", "1"},
    {"TrailingSpace", 1, 60, 5, nullptr, "5 ", Act::None, 1, "1", "1"},
    {"PlusSign", 1, 60, 5, nullptr, "+5", Act::None, 1, "1", "1"},
    {"TrailingLineBreak", 1, 60, 5, nullptr, "5\n", Act::None, 1, "1", "1"},
    {"UpKey", 1, 60, 5, nullptr, nullptr, Act::UpKey, 6, "6", "6"},
    {"DownAtLowestIntStays", -2147483647 - 1, 0, -2147483647 - 1, nullptr, nullptr, Act::DownKey, -2147483647 - 1, "-2147483648", "-2147483648"},
    {"UpKeyStopsAtMax", 0, 10, 10, nullptr, nullptr, Act::UpKey, 10, "10", "10"},
    {"DownKeyStopsAtMin", 0, 10, 0, nullptr, nullptr, Act::DownKey, 0, "0", "0"},
    {"DownFromAboveRangeClampsFirst", 1, 60, 5, "75", nullptr, Act::DownKey, 59, "59", "59"},
    {"UpFromAboveRangeStopsAtMax", 1, 60, 5, "75", nullptr, Act::UpKey, 60, "60", "60"},
    {"UpFromBelowRange", 0, 10, 5, "-3", nullptr, Act::UpKey, 1, "1", "1"},
    {"UpFromEmptyStartsAtMin", 1, 60, 5, "", nullptr, Act::UpKey, 2, "2", "2"},
    {"UpButton", 1, 60, 5, nullptr, nullptr, Act::UpButton, 6, "6", "6"},
    {"DownButton", 1, 60, 5, nullptr, nullptr, Act::DownButton, 4, "4", "4"},
    {"DownButtonStopsAtMin", 1, 60, 1, nullptr, nullptr, Act::DownButton, 1, "1", "1"},
};

TEST_F(SpinEditTest, TypingKeysAndButtonsGiveTheValueReadAndTheTextShown) {
  for (const SpinCase& c : kSpinCases) {
    SCOPED_TRACE(c.name);
    TCSpinEdit* field = MakeField(c.min, c.max, c.start);
    if (c.typed) {
      // Selecting everything and deleting it first makes the typed keys the whole text, and also
      // covers the case that types nothing.
      field->selectAll();
      QTest::keyClick(field, Qt::Key_Backspace);
      QTest::keyClicks(field, QString::fromLatin1(c.typed));
    }
    if (c.placed) field->setText(QString::fromLatin1(c.placed));
    switch (c.act) {
      case Act::None: break;
      case Act::UpKey: QTest::keyClick(field, Qt::Key_Up); break;
      case Act::DownKey: QTest::keyClick(field, Qt::Key_Down); break;
      case Act::UpButton: QTest::mouseClick(field->UpButton(), Qt::LeftButton); break;
      case Act::DownButton: QTest::mouseClick(field->DownButton(), Qt::LeftButton); break;
    }
    // Value() comes before Text() because the expected text is the one after a read: an emptied
    // field in 1 to 60 reads as 1 and then shows "1".
    EXPECT_EQ(field->Value(), c.read);
    EXPECT_EQ(field->Text(), QString::fromLatin1(c.shownAfterRead));
    LeaveField();
    EXPECT_EQ(field->Text(), QString::fromLatin1(c.shownAfterLeaving));
  }
}

TEST_F(SpinEditTest, TheFocusedFieldItselfCarriesTheNameAndValue) {
  TCSpinEdit* field = MakeField(1, 60, 5);
  field->setAccessibleName(QStringLiteral("Play"));
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(field);
  ASSERT_NE(accessible, nullptr);
  EXPECT_EQ(QApplication::focusWidget(), field);
  EXPECT_EQ(accessible->text(QAccessible::Name), "Play");
  EXPECT_EQ(accessible->text(QAccessible::Value), "5");
}

TEST_F(SpinEditTest, OpeningTheContextMenuDoesNotCountAsLeaving) {
  TCSpinEdit* field = MakeField(1, 60, 5);
  field->setText(QStringLiteral("75"));
  // Sent straight to the field, so no menu has to open. 75 lies above the maximum of 60, so the
  // text would turn into "60" if this counted as leaving.
  QFocusEvent popupOut(QEvent::FocusOut, Qt::PopupFocusReason);
  QApplication::sendEvent(field, &popupOut);
  EXPECT_EQ(field->Text(), "75");
}

TEST_F(SpinEditTest, HeldButtonStepsAtOnceThenRepeatsAfterTheDelay) {
  TCSpinEdit* field = MakeField(1, 60, 1);
  QElapsedTimer clock;
  std::vector<qint64> stepTimes;
  // Connected after MakeField, so setting the starting value is not recorded. Each step from 1
  // changes the text, which makes one entry per step.
  QObject::connect(field, &QLineEdit::textChanged, [&] { stepTimes.push_back(clock.elapsed()); });

  // The clock must run before the press, as the first step is timed inside that call.
  clock.start();
  QTest::mousePress(field->UpButton(), Qt::LeftButton);
  ASSERT_EQ(stepTimes.size(), 1u) << "the press itself steps";
  QTest::qWait(800);
  QTest::mouseRelease(field->UpButton(), Qt::LeftButton);
  // Counted right after the release; the wait that follows gives a repeat that was still running
  // time to show itself as an extra entry.
  const std::size_t whileHeld = stepTimes.size();
  QTest::qWait(150);

  // Timers may be late on a busy machine, never much early: check lower
  // bounds only (coarse timers may fire up to 5% early).
  ASSERT_GE(whileHeld, 3u);
  EXPECT_GE(stepTimes[1], 380);
  for (std::size_t i = 2; i < stepTimes.size(); ++i) EXPECT_GE(stepTimes[i] - stepTimes[i - 1], 90);
  EXPECT_EQ(stepTimes.size(), whileHeld) << "releasing adds no step";
  // The start value of 1 plus one for each recorded step, which shows that no step moved by more
  // than one.
  EXPECT_EQ(field->Value(), 1 + static_cast<int>(whileHeld));
}

TEST_F(SpinEditTest, NothingCanBePastedOrCut) {
  TCSpinEdit* field = MakeField(1, 60, 5);
  QClipboard* clipboard = QApplication::clipboard();

  // Both the usual and the older key pairs for paste and cut.
  const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = {
      {Qt::Key_V, Qt::ControlModifier},
      {Qt::Key_Insert, Qt::ShiftModifier},
      {Qt::Key_X, Qt::ControlModifier},
      {Qt::Key_Delete, Qt::ShiftModifier},
  };
  for (const auto& [key, modifiers] : keys) {
    SCOPED_TRACE(QKeySequence(key | modifiers).toString().toStdString());
    // Filled again for each key, since a cut that worked would replace it. "12" differs from the
    // field's "5", so a paste shows in the text and a cut shows in the clipboard.
    clipboard->setText(QStringLiteral("12"));
    field->selectAll();
    QTest::keyClick(field, key, modifiers);
    EXPECT_EQ(field->Text(), "5");
    EXPECT_EQ(clipboard->text(), "12");
  }

  // The middle button pastes the X selection where there is one.
  if (clipboard->supportsSelection()) {
    clipboard->setText(QStringLiteral("12"), QClipboard::Selection);
    QTest::mouseClick(field, Qt::MiddleButton);
    EXPECT_EQ(field->Text(), "5");
  }

  QMimeData mime;
  mime.setText(QStringLiteral("12"));
  const QPoint middle = field->rect().center();
  QDragEnterEvent enter(middle, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(field, &enter);
  EXPECT_FALSE(enter.isAccepted());
  // The drop is sent although the drag was refused, to check that the drop handler by itself
  // leaves the text alone.
  QDropEvent drop(middle, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(field, &drop);
  EXPECT_EQ(field->Text(), "5");
}

TEST_F(SpinEditTest, ContextMenuHasNoCutOrPaste) {
  TCSpinEdit* field = MakeField(1, 60, 5);
  field->selectAll();
  QContextMenuEvent event(QContextMenuEvent::Mouse, field->rect().center(), field->mapToGlobal(field->rect().center()));
  QApplication::sendEvent(field, &event);
  // The menu can be found here only because the event handler returns while it is still open.
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_NE(menu, nullptr);

  QStringList captions;
  for (QAction* action : menu->actions()) {
    // Drops the mnemonic mark and the shortcut after the tab, so "&Copy\tCtrl+C" is compared as
    // "Copy".
    if (!action->isSeparator()) captions << action->text().remove(u'&').section(u'\t', 0, 0);
  }
  menu->close();
  EXPECT_EQ(captions, QStringList({"Undo", "Redo", "Copy", "Delete", "Select All"}));
}

}  // namespace
}  // namespace mirelda
