// Very long lines in the text area: held as several blocks joined by soft
// breaks, and yet read, edited, undone, pasted and copied as the one line
// they are.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>

#include "tests/ui_controls/QtTestApp.h"
#include "ui/controls/LongLines.h"
#include "ui/controls/Memo.h"

namespace mirelda {
namespace {

// Words of five letters and a space: a line break may fall at any of them.
QString Words(qsizetype length) {
  QString text;
  // Each round adds five characters, "w000 ", "w001 " and so on, with the number starting again
  // after 999. The last word is cut to make the length exact: Words(7) is "w000 w0".
  for (qsizetype i = 0; text.size() < length; ++i) text += QStringLiteral("w%1 ").arg(i % 1000, 3, 10, QChar(u'0'));
  text.truncate(length);
  return text;
}

// Public, so that the edits in a table of cases can reach it.
class LongLinesTest : public test::QtTest {
 public:
  LongLinesTest() {
    // Shown and focused, since the tests work it with key clicks as a user would.
    memo_.resize(400, 200);
    memo_.show();
    memo_.setFocus();
    QObject::connect(&memo_, &Memo::Change, [this] { ++changes_; });
  }

  void ExpectBlocksAtMostTheLongest() {
    for (QTextBlock block = memo_.document()->begin(); block.isValid(); block = block.next()) {
      // length() counts the block's separator too, so one is taken off before the limit is
      // checked.
      EXPECT_LE(block.length() - 1, kLongestBlock) << "block " << block.blockNumber();
    }
  }

  void PlaceCursor(int position) {
    // textCursor() returns a copy; the move shows in the memo only once the cursor is set back.
    QTextCursor cursor = memo_.textCursor();
    cursor.setPosition(position);
    memo_.setTextCursor(cursor);
  }

  // The document position where the second block starts.
  int SecondBlockStart() { return memo_.document()->begin().next().position(); }

  Memo memo_;
  int changes_ = 0;
};

TEST_F(LongLinesTest, ALongLineIsHeldInShortBlocksAndReadBackWhole) {
  QString emoji = QStringLiteral("a");  // so that a limit falls inside a pair
  // A pair takes two units, so the text has 2 * kLongestBlock + 1 of them and no space to break
  // at: two blocks cannot hold it.
  for (int i = 0; i < kLongestBlock; ++i) emoji += QString::fromUtf8("\xF0\x9F\x8E\xA4");  // surrogate pairs
  struct Case {
    const char* name;
    QString text;
    // The fewest blocks that can hold the text. Five full blocks and the four spaces their breaks
    // stand for hold 5 * kLongestBlock + 4 characters, so 17 over needs a sixth.
    int minBlocks;
  };
  const Case cases[] = {
      {"WordsOnOneLine", Words(5 * kLongestBlock + 17), 6},
      {"NoSpacesAtAll", QString(3 * kLongestBlock, u'x'), 3},
      {"PairsAcrossTheLimit", emoji, 3},
      {"LongAndShortLines", QStringLiteral("first\n") + Words(2 * kLongestBlock) + QStringLiteral("\n\nlast\n"), 6},
      {"ExactlyTheLongest", QString(kLongestBlock, u'y') + QStringLiteral("\n") + QString(kLongestBlock, u'y'), 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    changes_ = 0;
    memo_.SetText(c.text);
    // One notice for the whole load, however many blocks it makes. Every case differs from the
    // text before it, so there is always a change to report.
    EXPECT_EQ(changes_, 1);
    EXPECT_EQ(memo_.Text(), c.text);
    EXPECT_GE(memo_.document()->blockCount(), c.minBlocks);
    ExpectBlocksAtMostTheLongest();
    for (QTextBlock block = memo_.document()->begin(); block.isValid(); block = block.next()) {
      // 0xD83C is the first half of this emoji in UTF-16. A block ending with it would have the
      // second half in the next block.
      ASSERT_FALSE(block.text().endsWith(QChar(0xD83C))) << "a character cut in two";
    }
    memo_.SetUtf8Text(c.text.toStdString());
    EXPECT_EQ(changes_, 1) << "the same text again is no change";
    // Emptied first, so that the UTF-8 call has a new text to take in rather than one already
    // there.
    memo_.SetText(QString());
    memo_.SetUtf8Text(c.text.toStdString());
    EXPECT_EQ(memo_.Text(), c.text);
    ExpectBlocksAtMostTheLongest();
  }
}

// Each case makes an edit with keys near the first soft break and the same edit on a plain string,
// then compares the two.
TEST_F(LongLinesTest, ASoftBreakEditsAsTheSpaceItReplaced) {
  const QString text = Words(3 * kLongestBlock);
  struct Case {
    const char* name;
    std::function<void(LongLinesTest&)> edit;
    std::function<QString(const QString&, int)> expected;  // from the text and the break's offset
  };
  const Case cases[] = {
      {"BackspaceAfterIt",
       [](LongLinesTest& t) {
         // The break lies just before the cursor here, so Backspace takes the space at that
         // offset.
         t.PlaceCursor(t.SecondBlockStart());
         QTest::keyClick(&t.memo_, Qt::Key_Backspace);
       },
       [](const QString& s, int at) { return QString(s).remove(at, 1); }},
      {"DeleteBeforeIt",
       [](LongLinesTest& t) {
         // One position earlier the cursor stands before the break, and Delete takes the same
         // space.
         t.PlaceCursor(t.SecondBlockStart() - 1);
         QTest::keyClick(&t.memo_, Qt::Key_Delete);
       },
       [](const QString& s, int at) { return QString(s).remove(at, 1); }},
      {"TypingAfterIt",
       [](LongLinesTest& t) {
         t.PlaceCursor(t.SecondBlockStart());
         QTest::keyClicks(&t.memo_, "ab");
       },
       [](const QString& s, int at) { return QString(s).insert(at + 1, QStringLiteral("ab")); }},
      {"EnterInTheBlockAfterIt",
       [](LongLinesTest& t) {
         // Two characters into the block: the break is at `at`, the block starts at at + 1, and
         // the new line goes in at at + 3.
         t.PlaceCursor(t.SecondBlockStart() + 2);
         QTest::keyClick(&t.memo_, Qt::Key_Return);
       },
       [](const QString& s, int at) { return QString(s).insert(at + 3, u'\n'); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    memo_.SetText(text);
    // The break takes one document position, as its space takes one character, so this position is
    // also an offset into the text.
    const int breakAt = SecondBlockStart() - 1;
    ASSERT_EQ(text[breakAt], u' ') << "the break stands for a space";
    const QString before = memo_.Text();
    changes_ = 0;
    c.edit(*this);
    EXPECT_EQ(memo_.Text(), c.expected(text, breakAt));
    EXPECT_GT(changes_, 0);
    // Undone, the break is back as it was: soft.
    while (memo_.document()->isUndoAvailable()) memo_.undo();
    // A hard break would read as a newline instead of the space, so equal text shows that the
    // break is soft again.
    EXPECT_EQ(memo_.Text(), before);
  }
}

// Emptied, the block after a soft break gives what is typed there the
// break's format; a line break typed then must stay a line break.
TEST_F(LongLinesTest, LineBreaksTypedInAnEmptiedBlockStayLineBreaks) {
  const QString text = Words(3 * kLongestBlock);
  memo_.SetText(text);
  const QTextBlock second = memo_.document()->begin().next();
  // Both positions are taken before the edits, which move everything after them.
  const int secondStart = second.position();
  const int thirdStart = second.next().position();
  QTextCursor cursor = memo_.textCursor();
  cursor.setPosition(secondStart);
  // Ends before the break that follows the second block, so the block is emptied but stays a block
  // of its own.
  cursor.setPosition(thirdStart - 1, QTextCursor::KeepAnchor);
  memo_.setTextCursor(cursor);
  QTest::keyClick(&memo_, Qt::Key_Delete);
  QTest::keyClicks(&memo_, "z");
  QTest::keyClick(&memo_, Qt::Key_Return);
  QTest::keyClick(&memo_, Qt::Key_Enter, Qt::ShiftModifier);
  // The left part ends with the space of the first soft break, and the right part begins with the
  // space of the second. Both must survive around the two typed newlines.
  EXPECT_EQ(memo_.Text(), text.left(secondStart) + QStringLiteral("z\n\n") + text.mid(thirdStart - 1));
}

TEST_F(LongLinesTest, PastedLongLinesAreBrokenSoftlyAndUndoneInOneStep) {
  memo_.SetText(QStringLiteral("ab"));
  PlaceCursor(1);
  const QString pasted = Words(2 * kLongestBlock) + QStringLiteral("\r\nnext line");
  QApplication::clipboard()->setText(pasted);
  changes_ = 0;
  memo_.paste();
  // The pasted "\r\n" reads back as one newline, and the "b" that stood after the cursor now ends
  // the last line.
  const QString expected = QStringLiteral("a") + Words(2 * kLongestBlock) + QStringLiteral("\nnext lineb");
  EXPECT_EQ(memo_.Text(), expected);
  EXPECT_GE(changes_, 1);
  ExpectBlocksAtMostTheLongest();
  // A single undo has to take back the paste together with the splitting of its long line; a
  // second step would leave part of it here.
  memo_.undo();
  EXPECT_EQ(memo_.Text(), "ab");
}

TEST_F(LongLinesTest, ACopyAcrossASoftBreakHoldsTheSpace) {
  const QString text = Words(2 * kLongestBlock);
  memo_.SetText(text);
  const int breakAt = SecondBlockStart() - 1;
  QTextCursor cursor = memo_.textCursor();
  cursor.setPosition(breakAt - 3);
  cursor.setPosition(breakAt + 4, QTextCursor::KeepAnchor);
  memo_.setTextCursor(cursor);
  memo_.copy();
  // Seven characters: three before the break, the break itself as a space, and three after it.
  EXPECT_EQ(QApplication::clipboard()->text(), text.mid(breakAt - 3, 7));
}

TEST_F(LongLinesTest, TextComesOutInPiecesThatEndBetweenCharacters) {
  // Longer than a piece, with pairs everywhere, so some piece ends near one.
  QString text;
  for (int line = 0; text.size() < 700'000; ++line) {
    text += QStringLiteral("line %1 ").arg(line) + QString::fromUtf8("\xF0\x9F\x8E\xA4") + u'\n';
  }
  // The second text adds a line too long for one block, so the pieces are also read across soft
  // breaks.
  for (const QString& content : {text, text + Words(2 * kLongestBlock)}) {
    memo_.SetText(content);
    QString joined;
    int pieces = 0;
    memo_.ReadText([&](QStringView piece) {
      ++pieces;
      // A reader that converts each piece by itself would lose a character whose halves lie in two
      // pieces.
      EXPECT_FALSE(piece.back().isHighSurrogate());
      joined += piece;
    });
    EXPECT_GT(pieces, 1);
    EXPECT_EQ(joined, content);
  }
}

TEST_F(LongLinesTest, LoadingLeavesTheScrollBarAsNeededAtTheTop) {
  // The 2000 line breaks make the text far taller than the 200 pixels of the memo, so the bar is
  // needed.
  memo_.SetText(Words(kLongestBlock) + QStringLiteral("\n") + QString(2000, u'\n'));
  // Lets the pending layout and scroll bar updates run before they are looked at.
  QApplication::processEvents();
  EXPECT_EQ(memo_.verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
  EXPECT_TRUE(memo_.verticalScrollBar()->isVisible());
  EXPECT_EQ(memo_.verticalScrollBar()->value(), 0);
  EXPECT_EQ(memo_.textCursor().position(), 0);
  EXPECT_FALSE(memo_.document()->isUndoAvailable());
  memo_.SetText(QStringLiteral("short"));
  QApplication::processEvents();
  // A policy left at always on would keep the bar here, though the short text fits.
  EXPECT_FALSE(memo_.verticalScrollBar()->isVisible());
}

}  // namespace
}  // namespace mirelda
