// A day's transcript of 20 MB opened in the window: its first lines show
// while the rest still goes in, and keys, a timestamp and Save made in
// that time keep every line of it, each once.
#include <string>

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>

#include "tests/ui/EditWindowFixture.h"
#include "tests/ui/WindowFiles.h"
#include "ui/Unit1.h"
#include "ui/commands/CommandSet.h"
#include "ui/controls/Memo.h"

namespace mirelda {
namespace {

// Numbered lines, so that one lost, doubled or out of place shows; in the
// file with CR LF, as Save writes them, and in the text area with LF.
std::string DayOfLines(std::size_t bytes, const std::string& lineBreak) {
  std::string text;
  for (int line = 0; text.size() < bytes; ++line) {
    text += "[00:00:0" + std::to_string(line % 10) + "] Speaker " + std::to_string(line) +
            ": we will meet again on Monday, caf\xC3\xA9 at nine" + lineBreak;
  }
  return text;
}

std::string WithoutCarriageReturns(std::string text) {
  std::erase(text, '\r');
  return text;
}

class LongTranscriptWindowTest : public testing::EditWindowTest {
 protected:
  void SetUp() override {
    EditWindowTest::SetUp();
    ASSERT_TRUE(folder_.isValid());
    qputenv("XDG_STATE_HOME", folder_.filePath(QStringLiteral("state")).toUtf8());
    file_ = DayOfLines(20'000'000, "\r\n");
    text_ = WithoutCarriageReturns(file_);
    path_ = testing::WriteFile(folder_.filePath(QStringLiteral("day.txt")), QByteArray::fromStdString(file_));
  }

  void WaitForWholeText() {
    QSignalSpy loaded(form_->Memo1, &Memo::Loaded);
    if (form_->Memo1->Loading()) {
      ASSERT_TRUE(loaded.wait(60'000));
    }
  }

  // Told apart by where they first differ, not by a diff of megabytes.
  static ::testing::AssertionResult Same(const std::string& actual, const std::string& expected) {
    if (actual == expected) return ::testing::AssertionSuccess();
    std::size_t at = 0;
    while (at < actual.size() && at < expected.size() && actual[at] == expected[at]) ++at;
    return ::testing::AssertionFailure() << "sizes " << actual.size() << " and " << expected.size()
                                         << ", first different at " << at << ": "
                                         << actual.substr(at, 40) << " | " << expected.substr(at, 40);
  }

  QTemporaryDir folder_;
  std::string text_;
  std::string file_;
  QString path_;
};

TEST_F(LongTranscriptWindowTest, FirstLinesShowWhileTheRestGoesInAndTheTextEndsWholeAndUnchanged) {
  form_->OpenTranscriptFile(path_);
  ASSERT_TRUE(form_->Memo1->Loading());
  form_->Memo1->viewport()->repaint();
  EXPECT_EQ(form_->Memo1->cursorForPosition(QPoint(2, 2)).block().text().toStdString(),
            text_.substr(0, text_.find('\n')));
  WaitForWholeText();
  EXPECT_TRUE(Same(form_->Memo1->Text().toStdString(), text_));
  EXPECT_FALSE(form_->Document().TextChanged());
}

TEST_F(LongTranscriptWindowTest, KeysATimestampAndSaveDuringTheLoadKeepEveryLine) {
  OpenSound();
  form_->Playback().PlayStop();
  player_.Advance(65'000);
  form_->OpenTranscriptFile(path_);
  ASSERT_TRUE(form_->Memo1->Loading());
  QTest::keyClick(form_->Memo1, Qt::Key_End, Qt::ControlModifier);
  QTest::keyClicks(form_->Memo1, "typed ");
  form_->Commands().Action(CommandId::InsertTimestamp)->trigger();
  ASSERT_TRUE(form_->Memo1->Loading()) << "the edits were to be made during the load";
  EXPECT_TRUE(form_->Document().TextChanged());
  const std::string typed = "typed [00:01:05] ";

  form_->Save1Click();
  EXPECT_TRUE(Same(testing::ReadFile(path_).toStdString(), file_ + typed));
  EXPECT_FALSE(form_->Document().TextChanged());
  WaitForWholeText();
  EXPECT_TRUE(Same(form_->Memo1->Text().toStdString(), text_ + typed));
  EXPECT_TRUE(dialogs_.errors.empty());
}

}  // namespace
}  // namespace mirelda
