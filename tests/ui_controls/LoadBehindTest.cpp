// A long text shows its start and its end at once and takes in the lines
// between behind them; whatever happens meanwhile, the text ends whole,
// each edit where it was made, nothing lost and nothing doubled.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <QApplication>
#include <QClipboard>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>

#include "tests/ui_controls/QtTestApp.h"
#include "ui/controls/LinesBehind.h"
#include "ui/controls/Memo.h"

namespace mirelda {
namespace {

// Numbered lines, so that a line lost, doubled or out of place shows; an
// empty line now and then, and accented letters.
std::string NumberedLines(std::size_t bytes) {
  std::string text;
  for (int line = 0; text.size() < bytes; ++line) {
    text += "line " + std::to_string(line) + " caf\xC3\xA9 words said on the record\n";
    if (line % 7 == 0) text += '\n';
  }
  return text;
}

// Texts of megabytes compared, told apart by where they first differ
// (gtest's own diff of two such strings would take all the memory).
::testing::AssertionResult SameText(const std::string& actual, const std::string& expected) {
  if (actual == expected) return ::testing::AssertionSuccess();
  std::size_t at = 0;
  while (at < actual.size() && at < expected.size() && actual[at] == expected[at]) ++at;
  const std::size_t from = at < 40 ? 0 : at - 40;
  return ::testing::AssertionFailure() << "sizes " << actual.size() << " and " << expected.size()
                                       << ", first different at " << at << ":\n  actual   ..."
                                       << actual.substr(from, 80) << "\n  expected ..." << expected.substr(from, 80);
}

TEST(FirstScreenCutTest, CutsLongTextsAfterLineBreaksAndLeavesOthersWhole) {
  const std::string lines = NumberedLines(3'000'000);
  const std::optional<FirstScreenCut> cut = CutForFirstScreen(lines);
  ASSERT_TRUE(cut);
  EXPECT_EQ(lines[cut->startEnd - 1], '\n');
  EXPECT_EQ(lines[cut->endStart - 1], '\n');
  EXPECT_LT(cut->startEnd, cut->endStart);

  EXPECT_FALSE(CutForFirstScreen(NumberedLines(500'000))) << "short enough to go in at once";
  EXPECT_FALSE(CutForFirstScreen(std::string(3'000'000, 'w'))) << "one line, nowhere to cut";
  EXPECT_FALSE(CutForFirstScreen("start\n" + std::string(3'000'000, 'w'))) << "no line break near the end";
}

TEST(FirstScreenCutTest, PiecesAreWholeLinesAndCoverTheMiddle) {
  const std::string text = NumberedLines(2'000'000) + std::string(600'000, 'w') + "\nend\n";
  const std::size_t to = text.size() - 4;
  std::string pieces;
  for (std::size_t at = 10; at < to;) {
    const std::size_t end = WholeLinesEnd(text, at, to);
    ASSERT_GT(end, at);
    EXPECT_EQ(text[end - 1], '\n');
    pieces += text.substr(at, end - at);
    at = end;
  }
  EXPECT_EQ(pieces, text.substr(10, to - 10));
}

class LoadBehindTest : public test::QtTest {
 protected:
  LoadBehindTest() : text_(NumberedLines(2'000'000)), cut_(*CutForFirstScreen(text_)) {
    memo_.resize(400, 200);
    memo_.show();
    memo_.setFocus();
    QObject::connect(&memo_, &Memo::Change, [this] { ++changes_; });
  }

  // Afresh, even over the same text.
  void Load() {
    memo_.SetText(QString());
    memo_.SetUtf8Text(text_);
    ASSERT_TRUE(memo_.Loading());
  }

  // The document position, while the load runs, of a byte offset of the
  // text in its start or in its end.
  int ShownPosition(std::size_t offset) const {
    const auto utf16 = [this](std::size_t from, std::size_t to) {
      return static_cast<int>(QString::fromUtf8(text_.data() + from, static_cast<qsizetype>(to - from)).size());
    };
    if (offset < cut_.endStart) return utf16(0, offset);
    return utf16(0, cut_.startEnd) + utf16(cut_.endStart, offset);
  }

  void PlaceCursor(std::size_t offset) {
    QTextCursor cursor = memo_.textCursor();
    cursor.setPosition(ShownPosition(offset));
    memo_.setTextCursor(cursor);
  }

  void WaitForWholeText() {
    QSignalSpy loaded(&memo_, &Memo::Loaded);
    if (memo_.Loading()) {
      ASSERT_TRUE(loaded.wait(30'000));
    }
  }

  std::string WholeText() const { return memo_.Text().toStdString(); }

  std::string text_;
  FirstScreenCut cut_;
  Memo memo_;
  int changes_ = 0;
};

TEST_F(LoadBehindTest, ShowsStartAndEndFirstAndEndsWholeWithoutUndoingTheLoad) {
  Load();
  EXPECT_EQ(memo_.document()->firstBlock().text(), "line 0 caf\u00e9 words said on the record");
  QTextCursor end(memo_.document());
  end.setPosition(ShownPosition(cut_.endStart));
  end.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
  EXPECT_EQ(end.selectedText().replace(QChar::ParagraphSeparator, u'\n').toStdString(), text_.substr(cut_.endStart));
  EXPECT_LT(memo_.document()->characterCount(), 1'000'000);
  EXPECT_EQ(memo_.textCursor().position(), 0);
  WaitForWholeText();
  EXPECT_TRUE(SameText(WholeText(), text_));
  EXPECT_EQ(changes_, 1) << "the lines behind are no change of the user's";
  EXPECT_FALSE(memo_.document()->isUndoAvailable());
  memo_.moveCursor(QTextCursor::End);
  QTest::keyClick(&memo_, Qt::Key_X);
  QTest::keyClick(&memo_, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_TRUE(SameText(WholeText(), text_)) << "undo takes back the key, and only the key";
}

struct EditCase {
  const char* name;
  // Where the cursor is put, as a byte offset of the whole text.
  std::function<std::size_t(const FirstScreenCut& cut, std::size_t size)> where;
  std::function<void(Memo& memo)> edit;
  // The same edit made on the whole text at that offset.
  std::function<void(std::string& text, std::size_t at)> expected;
  // Where a selection up to `where` starts, if there is one; the edit is
  // then expected where the selection was, with it gone.
  std::function<std::size_t(const FirstScreenCut& cut, std::size_t size)> selectedFrom = nullptr;
};

TEST_F(LoadBehindTest, EditsDuringTheLoadLandWhereTheCursorIs) {
  const auto start = [](const FirstScreenCut&, std::size_t) -> std::size_t { return 0; };
  const auto end = [](const FirstScreenCut&, std::size_t size) { return size; };
  // The last line of the start, which the first line of the end follows
  // on screen until the lines between are in.
  const auto endOfStart = [](const FirstScreenCut& cut, std::size_t) { return cut.startEnd - 1; };
  const auto startOfEnd = [](const FirstScreenCut& cut, std::size_t) { return cut.endStart; };
  // A selection across the lines behind, from within the start to within
  // the end.
  const auto inTheStart = [](const FirstScreenCut& cut, std::size_t) { return cut.startEnd - 10; };
  const auto inTheEnd = [](const FirstScreenCut& cut, std::size_t) { return cut.endStart + 10; };
  const auto typeX = [](Memo& memo) { QTest::keyClick(&memo, 'x'); };
  const auto insertX = [](std::string& text, std::size_t at) { text.insert(at, "x"); };
  const auto backspace = [](Memo& memo) { QTest::keyClick(&memo, Qt::Key_Backspace); };
  const auto eraseBefore = [](std::string& text, std::size_t at) { text.erase(at - 1, 1); };
  const auto deleteKey = [](Memo& memo) { QTest::keyClick(&memo, Qt::Key_Delete); };
  const auto eraseAfter = [](std::string& text, std::size_t at) { text.erase(at, 1); };
  const auto enter = [](Memo& memo) { QTest::keyClick(&memo, Qt::Key_Return); };
  const auto insertBreak = [](std::string& text, std::size_t at) { text.insert(at, "\n"); };
  const auto paste = [](Memo& memo) {
    QApplication::clipboard()->setText(QStringLiteral("pasted\nlines"));
    QTest::keyClick(&memo, Qt::Key_V, Qt::ControlModifier);
  };
  const auto insertPasted = [](std::string& text, std::size_t at) { text.insert(at, "pasted\nlines"); };
  // As the timestamp and snippet commands type, straight into the document.
  const auto programTypesLines = [](Memo& memo) { memo.TypeText(QStringLiteral("Speaker 1:\nSpeaker 2: ")); };
  const auto insertLines = [](std::string& text, std::size_t at) { text.insert(at, "Speaker 1:\nSpeaker 2: "); };
  const auto programTypesStamp = [](Memo& memo) { memo.TypeText(QStringLiteral("[0:01:02] ")); };
  const auto insertStamp = [](std::string& text, std::size_t at) { text.insert(at, "[0:01:02] "); };
  const EditCase cases[] = {
      {"a key at the start", start, typeX, insertX},
      {"a key at the end", end, typeX, insertX},
      {"a key at the end of the start", endOfStart, typeX, insertX},
      {"a key at the start of the end", startOfEnd, typeX, insertX},
      {"Backspace at the start of the end", startOfEnd, backspace, eraseBefore},
      {"Delete at the end of the start", endOfStart, deleteKey, eraseAfter},
      {"Backspace at the end", end, backspace, eraseBefore},
      {"Enter at the start of the end", startOfEnd, enter, insertBreak},
      {"a paste at the start of the end", startOfEnd, paste, insertPasted},
      {"a paste at the end", end, paste, insertPasted},
      {"a timestamp at the start of the end", startOfEnd, programTypesStamp, insertStamp},
      {"a timestamp at the end of the start", endOfStart, programTypesStamp, insertStamp},
      {"lines typed by the program at the start of the end", startOfEnd, programTypesLines, insertLines},
      {"lines typed by the program at the end", end, programTypesLines, insertLines},
      {"a timestamp over a selection across the lines behind", inTheEnd, programTypesStamp, insertStamp, inTheStart},
      {"a snippet over a selection across the lines behind", inTheEnd, programTypesLines, insertLines, inTheStart},
  };
  for (const EditCase& c : cases) {
    SCOPED_TRACE(c.name);
    Load();
    const std::size_t at = c.where(cut_, text_.size());
    const std::size_t from = c.selectedFrom ? c.selectedFrom(cut_, text_.size()) : at;
    PlaceCursor(from);
    if (from != at) {
      QTextCursor selection = memo_.textCursor();
      selection.setPosition(ShownPosition(at), QTextCursor::KeepAnchor);
      memo_.setTextCursor(selection);
    }
    c.edit(memo_);
    WaitForWholeText();
    std::string expected = text_;
    expected.erase(from, at - from);
    c.expected(expected, from);
    EXPECT_TRUE(SameText(WholeText(), expected));
  }
}

TEST_F(LoadBehindTest, ASelectionAcrossTheLinesBehindHoldsThemWhenCut) {
  Load();
  const std::size_t from = cut_.startEnd - 10;
  const std::size_t to = cut_.endStart + 10;
  QTextCursor cursor = memo_.textCursor();
  cursor.setPosition(ShownPosition(from));
  cursor.setPosition(ShownPosition(to), QTextCursor::KeepAnchor);
  memo_.setTextCursor(cursor);
  QTest::keyClick(&memo_, Qt::Key_X, Qt::ControlModifier);
  EXPECT_TRUE(SameText(QApplication::clipboard()->text().toStdString(), text_.substr(from, to - from)));
  EXPECT_TRUE(SameText(WholeText(), text_.substr(0, from) + text_.substr(to)));
}

TEST_F(LoadBehindTest, ReadingTakesInTheRestAndANewTextStopsTheLoad) {
  Load();
  EXPECT_TRUE(SameText(WholeText(), text_)) << "read at once, before any piece went in";
  EXPECT_FALSE(memo_.Loading());

  Load();
  memo_.SetText(QStringLiteral("new text"));
  QTest::qWait(50);
  EXPECT_TRUE(SameText(WholeText(), "new text"));
  Load();
  memo_.SetUtf8Text("other text");
  QTest::qWait(50);
  EXPECT_TRUE(SameText(WholeText(), "other text"));
}

TEST_F(LoadBehindTest, TheScreenAtTheEndStaysThereWhileTheLinesBehindGoIn) {
  Load();
  memo_.moveCursor(QTextCursor::End);
  memo_.moveCursor(QTextCursor::Up);
  // Before the loop runs, and with it the load.
  const QTextBlock shownFirst = memo_.cursorForPosition(QPoint(2, 2)).block();
  ASSERT_GT(shownFirst.position(), ShownPosition(cut_.endStart));
  WaitForWholeText();
  QApplication::processEvents();
  EXPECT_EQ(memo_.cursorForPosition(QPoint(2, 2)).block(), shownFirst)
      << "shown first now: " << memo_.cursorForPosition(QPoint(2, 2)).block().text().toStdString();
  EXPECT_EQ(memo_.textCursor().block(), memo_.document()->lastBlock().previous());
}

}  // namespace
}  // namespace mirelda
