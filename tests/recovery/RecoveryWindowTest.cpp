/*
 * Drives the window with a fake player and fake dialogs, and checks what lands in the recovery
 * folder. SetUp points the state folder at a temporary directory, and CreateWindow then builds the
 * form and puts its recovery on the clock now_. A test types, moves now_ or runs a menu command,
 * and reads the folder back. Dialog answers are queued before the command that asks for them, and
 * files the start-up clean-up should meet are made before CreateWindow.
 */
#include <sys/stat.h>

#include <chrono>
#include <memory>

#include <gtest/gtest.h>

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "tests/support/FakeAudioPlayer.h"
#include "tests/ui/FakeDialogs.h"
#include "tests/ui/QtApp.h"
#include "tests/ui/WindowKit.h"
#include "ui/Unit1.h"
#include "ui/controls/Memo.h"

namespace mirelda {
namespace {

using namespace std::chrono_literals;

// The window with its recovery copies in a temporary state folder and on a
// clock that moves only when the test says so.
class RecoveryWindowTest : public ::testing::Test {
 protected:
  // Only the path of the folder is worked out here; it is not created, so a test can leave it
  // missing, prepare it or block it.
  void SetUp() override {
    ASSERT_TRUE(state_.isValid());
    ASSERT_TRUE(documents_.isValid());
    qputenv("XDG_STATE_HOME", state_.path().toUtf8());
    folder_ = state_.filePath(QStringLiteral("mirelda/unsaved"));
  }

  void CreateWindow() {
    form_ = std::make_unique<TForm1>(kit_.Parts(player_));
    // Has to come before now_ moves: the tests count their first 30 s from here.
    form_->Recovery().SetClock([this] { return now_; });
    QApplication::processEvents();  // the start-up clean-up
  }

  // What follows a tick of the window.
  void TickAfter(std::chrono::seconds elapsed) {
    now_ += elapsed;
    form_->Recovery().TakeCopyIfDue();
    // Without this wait the folder could be listed before the copy is in it.
    form_->Recovery().WaitForWriting();
  }

  // Sets the whole text again with the addition at its end, so no key events are involved.
  void Type(const QString& text) { form_->Memo1->SetText(form_->Memo1->Text() + text); }

  // Hidden and system entries are included, so a leftover temporary file or a dangling link shows
  // up in the counts. A folder that does not exist gives an empty list too.
  QStringList Copies() const { return QDir(folder_).entryList(QDir::Files | QDir::System | QDir::Hidden); }
  std::string Listing() const { return Copies().join(QStringLiteral(" | ")).toStdString(); }

  QByteArray Read(const QString& name) const {
    // Opened without text mode, so the CR of each line end stays visible to the comparisons.
    QFile file(QDir(folder_).filePath(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return file.readAll();
  }

  QString Document(const QString& name, const QByteArray& bytes) {
    const QString path = documents_.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
  }

  // The mask strips the file type bits, leaving only the permissions to compare.
  static mode_t Mode(const QString& path) {
    struct stat status {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &status), 0) << path.toStdString();
    return status.st_mode & 0777;
  }

  // The order matters: members are destroyed in reverse, so form_ goes first, while now_, which
  // its clock reads, and the player and kit it was built with still exist.
  testing::QtApp app_;
  QTemporaryDir state_;
  QTemporaryDir documents_;
  QString folder_;
  std::chrono::steady_clock::time_point now_{};
  testing::FakeAudioPlayer player_;
  testing::FakeDialogs dialogs_;
  testing::WindowKit kit_{dialogs_};
  std::unique_ptr<TForm1> form_;
};

// Checks the shape only: now_ is a steady clock with no calendar date, so the digits of the stamp
// cannot be foretold.
bool IsUntitledCopyName(const QString& name) {
  static const QRegularExpression pattern(QStringLiteral(R"(^\d{4}-\d\d-\d\dT\d\d-\d\d-\d\d untitled\.txt$)"));
  return pattern.match(name).hasMatch();
}

TEST_F(RecoveryWindowTest, CopiesUnsavedTextAfterTheIntervalAndOnlyWhenItChanged) {
  CreateWindow();
  TickAfter(10s);
  EXPECT_TRUE(Copies().isEmpty()) << "nothing typed";

  Type(QStringLiteral("first line\nsecond"));
  TickAfter(19s);
  EXPECT_TRUE(Copies().isEmpty()) << "within the interval";

  // 10 + 19 + 1 = 30 s since the start, though the text is only 20 s old: the interval does not
  // begin with the typing.
  TickAfter(1s);
  ASSERT_EQ(Copies().size(), 1);
  const QString copy = Copies().front();
  EXPECT_TRUE(IsUntitledCopyName(copy)) << copy.toStdString();
  EXPECT_EQ(Read(copy), "first line\r\nsecond");

  // Unchanged text is not copied again: a removed copy stays away.
  QFile::remove(QDir(folder_).filePath(copy));
  TickAfter(60s);
  EXPECT_TRUE(Copies().isEmpty());

  Type(QStringLiteral(" line"));
  TickAfter(30s);
  // The later copy takes the same name, stamp included, so a document's copies replace one another
  // instead of piling up.
  EXPECT_EQ(Listing(), copy.toStdString());
  EXPECT_EQ(Read(copy), "first line\r\nsecond line");
}

TEST_F(RecoveryWindowTest, TheWindowsTickTakesTheCopy) {
  CreateWindow();
  Type(QStringLiteral("typed"));
  now_ += 30s;
  // Moving now_ only makes the copy due; the window's own timer has to take it, in real time.
  EXPECT_TRUE(QTest::qWaitFor([this] { return !Copies().isEmpty(); }, 3000));
  form_->Recovery().WaitForWriting();
  EXPECT_EQ(Read(Copies().front()), "typed");
}

// Taking the text would take in at once the lines still going in behind a
// long transcript's first screen, and the keys would wait for it.
TEST_F(RecoveryWindowTest, ACopyDueWhileALongTextGoesInWaitsForTheWholeText) {
  CreateWindow();
  std::string text;
  while (text.size() < 8u << 20) text += "a line of a long transcript, said on the record\n";
  form_->Memo1->SetUtf8Text(text);
  // If the text were already in, the rest of the test would pass without showing anything.
  ASSERT_TRUE(form_->Memo1->Loading());
  form_->Memo1->moveCursor(QTextCursor::End);
  // Pressed while only part of the text is in, yet the x is expected after the last line of the
  // whole text.
  QTest::keyClick(form_->Memo1, Qt::Key_X);
  now_ += 30s;
  // A short interval, so that a tick comes while the text is still loading.
  form_->Timer1->start(10);
  QSignalSpy ticks(form_->Timer1, &QTimer::timeout);
  ASSERT_TRUE(ticks.wait(3000));
  ASSERT_TRUE(form_->Memo1->Loading());
  // The copy the tick queued has its turn, and nothing else does.
  QCoreApplication::sendPostedEvents(&form_->Recovery());
  EXPECT_TRUE(form_->Memo1->Loading());
  EXPECT_TRUE(Copies().isEmpty());

  // now_ is not moved again: the copy put off must stay due and be taken by a later tick once the
  // text is in.
  EXPECT_TRUE(QTest::qWaitFor([this] { return !Copies().isEmpty(); }, 30'000));
  form_->Recovery().WaitForWriting();
  const QByteArray expected = QByteArray::fromStdString(text).replace("\n", "\r\n") + "x";
  // Compared inside EXPECT_TRUE so that a failure does not print some 8 MB of text.
  EXPECT_TRUE(Read(Copies().front()) == expected) << "a copy of the whole text with the key";
}

TEST_F(RecoveryWindowTest, ExitCopiesUnsavedTextAsSaveWouldWriteIt) {
  CreateWindow();
  // A Latin-1 transcript stays Latin-1, lines end in CR LF.
  dialogs_.openAnswers.push_back(Document(QStringLiteral("interview.txt"), "caf\xE9\r\n"));
  form_->Open1Click();
  Type(QStringLiteral("na\u00EFve"));

  // now_ has not moved, so only the copy at exit can have written the file. Nothing waits for the
  // writing afterwards, so it has to be finished when this returns.
  form_->Exit1Click();

  EXPECT_FALSE(form_->isVisible());
  ASSERT_EQ(Copies().size(), 1);
  EXPECT_TRUE(Copies().front().endsWith(QStringLiteral(" interview.txt")));
  // Each accented letter is one byte, E9 and EF; in UTF-8 the second would be C3 AF.
  EXPECT_EQ(Read(Copies().front()), "caf\xE9\r\nna\xEFve");
  EXPECT_EQ(dialogs_.saveBeforeContinueAsked, 0);
  EXPECT_TRUE(dialogs_.errors.empty());
}

TEST_F(RecoveryWindowTest, ExitWithNothingUnsavedLeavesNoCopy) {
  CreateWindow();
  Type(QStringLiteral("saved text"));
  dialogs_.saveAnswers.push_back(documents_.filePath(QStringLiteral("saved.txt")));
  form_->Save1Click();
  form_->Exit1Click();
  EXPECT_TRUE(Copies().isEmpty());
}

TEST_F(RecoveryWindowTest, SavingOrThrowingTheTextAwayRemovesTheCopy) {
  CreateWindow();
  Type(QStringLiteral("draft"));
  TickAfter(30s);
  ASSERT_EQ(Copies().size(), 1);

  const QString report = documents_.filePath(QStringLiteral("report.txt"));
  dialogs_.saveAnswers.push_back(report);
  form_->Save1Click();
  EXPECT_TRUE(Copies().isEmpty()) << "saved";
  EXPECT_TRUE(QFile::exists(report));

  // The next copy follows the document's new name.
  Type(QStringLiteral(" two"));
  TickAfter(30s);
  ASSERT_EQ(Copies().size(), 1);
  EXPECT_TRUE(Copies().front().endsWith(QStringLiteral(" report.txt")));

  // New asks about the unsaved text; No gives the text up, and its copy goes with it.
  dialogs_.saveBeforeContinueAnswers.push_back(SaveAnswer::No);
  form_->New1Click();
  EXPECT_TRUE(Copies().isEmpty()) << "thrown away";

  // The cleared text is unsaved, but there is nothing in it to keep.
  form_->Exit1Click();
  EXPECT_TRUE(Copies().isEmpty());
  EXPECT_TRUE(dialogs_.errors.empty());
}

TEST_F(RecoveryWindowTest, OpenKeepsTheCopyOfTheTextItReplaces) {
  CreateWindow();
  Type(QStringLiteral("typed before opening"));
  dialogs_.openAnswers.push_back(Document(QStringLiteral("interview.txt"), "opened"));
  form_->Open1Click();

  ASSERT_EQ(Copies().size(), 1) << "written at once, not half a minute later";
  const QString kept = Copies().front();
  EXPECT_TRUE(IsUntitledCopyName(kept)) << kept.toStdString();
  EXPECT_EQ(Read(kept), "typed before opening");

  Type(QStringLiteral(" and edited"));
  form_->Exit1Click();
  ASSERT_EQ(Copies().size(), 2);
  EXPECT_EQ(Read(kept), "typed before opening");
  // Only the document's part of the name is swapped, so the test counts on both copies carrying
  // the same stamp.
  EXPECT_EQ(Read(QString(kept).replace(QStringLiteral("untitled"), QStringLiteral("interview"))),
            "opened and edited");
}

// A copy that fails leaves the text unprotected: no error box, and the user
// is told once, not at every retry; told again only when copies that worked
// fail anew.
TEST_F(RecoveryWindowTest, AFailedCopyIsToldOnceAndTriedAgain) {
  // A file where the folder should be: nothing can be written below it.
  const QString blocker = state_.filePath(QStringLiteral("mirelda"));
  // The file is closed at once and stays behind empty. A failed ASSERT in a lambda leaves the
  // lambda, not the test.
  const auto block = [&] { ASSERT_TRUE(QFile(blocker).open(QIODevice::WriteOnly)); };
  const auto tick = [this] {
    TickAfter(30s);
    // Lets a note about the failure reach the dialogs before they are checked.
    QApplication::processEvents();
  };
  block();
  CreateWindow();

  Type(QStringLiteral("precious"));
  tick();
  ASSERT_EQ(dialogs_.notes.size(), 1u);
  EXPECT_TRUE(dialogs_.notes[0].contains(folder_)) << dialogs_.notes[0].toStdString();
  tick();
  form_->Recovery().WriteFinalCopy();
  QApplication::processEvents();
  EXPECT_EQ(dialogs_.notes.size(), 1u) << "the retries say nothing";

  ASSERT_TRUE(QFile::remove(blocker));
  // Nothing was typed since the failure, so this copy shows that the failed one was still owed.
  tick();
  ASSERT_EQ(Copies().size(), 1);
  EXPECT_EQ(Read(Copies().front()), "precious");

  // The directory has to go before a file can take its name.
  ASSERT_TRUE(QDir(state_.filePath(QStringLiteral("mirelda"))).removeRecursively());
  block();
  // The last copy succeeded, so without a new edit no copy would be tried and nothing could fail.
  Type(QStringLiteral(" text"));
  tick();
  EXPECT_EQ(dialogs_.notes.size(), 2u) << "a new failure is told";
  EXPECT_TRUE(dialogs_.errors.empty());
}

TEST_F(RecoveryWindowTest, OnlyTheOwnerCanReadTheCopies) {
  // A folder made earlier with the usual permissions is tightened.
  ASSERT_TRUE(QDir().mkpath(folder_));
  // Set outright, so the starting mode does not depend on the umask.
  ASSERT_EQ(::chmod(QFile::encodeName(folder_).constData(), 0755), 0);
  CreateWindow();
  Type(QStringLiteral("confidential"));
  TickAfter(30s);

  ASSERT_EQ(Copies().size(), 1);
  EXPECT_EQ(Mode(folder_), 0700u);
  EXPECT_EQ(Mode(QDir(folder_).filePath(Copies().front())), 0600u);
}

// Here the folder is made by the copy at exit, not prepared by the test or reached through a tick.
TEST_F(RecoveryWindowTest, NewFolderIsPrivate) {
  CreateWindow();
  Type(QStringLiteral("confidential"));
  form_->Exit1Click();
  ASSERT_EQ(Copies().size(), 1);
  EXPECT_EQ(Mode(folder_), 0700u);
  EXPECT_EQ(Mode(QDir(folder_).filePath(Copies().front())), 0600u);
}

TEST_F(RecoveryWindowTest, StartRemovesOnlyOldCopies) {
  ASSERT_TRUE(QDir().mkpath(folder_));
  const QDir folder(folder_);
  const QDateTime now = QDateTime::currentDateTime();
  auto makeFile = [&](const QString& name, int daysOld) {
    QFile file(folder.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("text");
    file.flush();  // a later flush would set the time again
    // Qt sets the time only on an open file, so this comes before the file closes.
    ASSERT_TRUE(file.setFileTime(now.addDays(-daysOld), QFileDevice::FileModificationTime));
  };
  makeFile(QStringLiteral("2026-01-02T03-04-05 old.txt"), 31);
  makeFile(QStringLiteral("2026-01-02T03-04-05 old.txt.Ab12Cd"), 31);
  makeFile(QStringLiteral("2026-02-02T03-04-05 young.txt"), 29);
  makeFile(QStringLiteral("notes.txt"), 400);
  // A link named like a copy is not followed, nor removed.
  const QString outside = Document(QStringLiteral("2026-01-02T03-04-05 target.txt"), "keep me");
  {
    QFile target(outside);
    ASSERT_TRUE(target.open(QIODevice::ReadWrite));
    ASSERT_TRUE(target.setFileTime(now.addDays(-400), QFileDevice::FileModificationTime));
  }
  // Followed, the link would show a matching name and an age of 400 days, well past the limit.
  ASSERT_TRUE(QFile::link(outside, folder.filePath(QStringLiteral("2026-01-02T03-04-05 link.txt"))));

  CreateWindow();

  // Entries come sorted by name. Both 31-day files are gone, the temporary one included; notes.txt
  // stays because of its name, not its age.
  EXPECT_EQ(Listing(), "2026-01-02T03-04-05 link.txt | 2026-02-02T03-04-05 young.txt | notes.txt");
  EXPECT_TRUE(QFile::exists(outside));
}

}  // namespace
}  // namespace mirelda
