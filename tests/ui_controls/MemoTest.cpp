/*
 * Drives a memo on screen by calls, key clicks and input method events, and checks the text it
 * gives back and how often it reports a change. The fixture counts the Change signals, and
 * TakeChanges() returns the count and sets it back to zero. An expectation therefore covers what
 * happened since the last take, and a test that loads text first has to drop that count.
 */
#include <gtest/gtest.h>

#include <QInputMethodEvent>
#include <QTest>

#include "tests/ui_controls/QtTestApp.h"
#include "ui/controls/Memo.h"

namespace mirelda {
namespace {

class MemoTest : public test::QtTest {
 protected:
  MemoTest() {
    memo_.resize(400, 200);
    memo_.show();
    QObject::connect(&memo_, &Memo::Change, [this] { ++changes_; });
  }

  int TakeChanges() { return std::exchange(changes_, 0); }

  Memo memo_;
  int changes_ = 0;
};

TEST_F(MemoTest, SettingTextNotifiesOnceAndNotWhenAlreadyThere) {
  struct Step {
    QString set;
    int changes;
  };
  // The order matters: each step is compared with the text the step before it left.
  const Step steps[] = {
      {"", 0},                  // already empty
      {"one\ntwo", 1},
      {"one\ntwo", 0},
      {"one\r\ntwo", 0},        // the same lines with another break
      {"one\ntwo\n", 1},        // an empty last line is content too
      {"", 1},                  // clearing
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.set.toStdString());
    memo_.SetText(step.set);
    EXPECT_EQ(TakeChanges(), step.changes);
  }
}

TEST_F(MemoTest, TextKeepsEveryCharacterAndGivesLineBreaksAsNewlines) {
  const QString nbsp(QChar(0x00A0));
  const QString lineSeparator(QChar(0x2028));
  memo_.SetText("a" + nbsp + "b\r\nc\rd\n\ne" + lineSeparator + "f\t");
  // QTextDocument::toPlainText() would turn the no-break space into a space and U+2028 into a
  // newline, so Text() cannot be its plain result.
  EXPECT_EQ(memo_.Text(), "a" + nbsp + "b\nc\nd\n\ne" + lineSeparator + "f\t");
}

TEST_F(MemoTest, EveryTypedChangeNotifiesOnce) {
  memo_.setFocus();
  memo_.SetText("ab");
  TakeChanges();
  memo_.moveCursor(QTextCursor::End);

  QTest::keyClick(&memo_, Qt::Key_C);
  EXPECT_EQ(TakeChanges(), 1);
  QTest::keyClick(&memo_, Qt::Key_Backspace);
  EXPECT_EQ(TakeChanges(), 1);
  // Typing over a selected character of the same length is still a change.
  memo_.selectAll();
  QTest::keyClicks(&memo_, "xy");
  // The x replaces the whole selection as one change, and the y is the second.
  EXPECT_EQ(TakeChanges(), 2);
  // Moving the cursor is not.
  QTest::keyClick(&memo_, Qt::Key_Home);
  EXPECT_EQ(TakeChanges(), 0);
  EXPECT_EQ(memo_.Text(), "xy");
}

TEST_F(MemoTest, EnterAndShiftEnterStartANewLine) {
  memo_.setFocus();
  memo_.SetText("ab");
  memo_.moveCursor(QTextCursor::End);
  QTest::keyClick(&memo_, Qt::Key_Return);
  // Qt's text editors put in U+2028 for this key by default, which Text() would give back as it is
  // and not as a newline.
  QTest::keyClick(&memo_, Qt::Key_Return, Qt::ShiftModifier);
  EXPECT_EQ(memo_.Text(), "ab\n\n");
}

TEST_F(MemoTest, AnInputMethodPreviewIsNoChangeUntilCommitted) {
  memo_.setFocus();
  QInputMethodEvent preview(QStringLiteral("e"), {});
  QApplication::sendEvent(&memo_, &preview);
  QInputMethodEvent longer(QStringLiteral("e'"), {});
  QApplication::sendEvent(&memo_, &longer);
  EXPECT_EQ(TakeChanges(), 0);
  EXPECT_EQ(memo_.Text(), "");

  // It has no preview text of its own, so it also clears the one shown: the committed letter
  // replaces the preview instead of following it.
  QInputMethodEvent commit;
  commit.setCommitString(QStringLiteral("é"));
  QApplication::sendEvent(&memo_, &commit);
  EXPECT_EQ(TakeChanges(), 1);
  EXPECT_EQ(memo_.Text(), "é");
}

}  // namespace
}  // namespace mirelda
