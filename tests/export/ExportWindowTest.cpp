/*
 * Runs exports from the main window with fake dialogs and a fake player, then tests BackgroundWork
 * by itself. The window tests queue an answer for the save dialog, trigger a menu item and turn
 * the event loop until the export is over, then read the written file and the messages the dialogs
 * recorded. The background tests use work that never ends by itself to check cancelling and
 * closing, and short work for normal ends and errors. Both kinds need the event loop to run, since
 * the end of the work is delivered through it.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <exception>
#include <memory>
#include <thread>

#include "common/Error.h"
#include "tests/support/FakeAudioPlayer.h"
#include "tests/ui/FakeDialogs.h"
#include "tests/ui/QtApp.h"
#include "tests/ui/WindowOnFakes.h"
#include "tests/ui/SettingsSandbox.h"
#include "tests/ui/WindowFiles.h"
#include "session/QtTranscriptFiles.h"
#include "session/RememberedChoices.h"
#include "ui/Unit1.h"
#include "ui/controls/Memo.h"
#include "ui/export/BackgroundWork.h"
#include "ui/export/ExportCommands.h"

namespace mirelda {
namespace {

using testing::ReadFile;
using testing::WriteFile;

const QString kSound = QStringLiteral("/sounds/interview.wav");
// Longer than the last timestamp of the test that opens this sound, so that the final cue there
// ends at 20 s and not 5 s after its start.
constexpr std::int32_t kSoundMs = 20'000;

// Export finds its item by the whole caption, so these must match the menu to the letter, the
// ellipsis character included.
const QString kSrt = QStringLiteral("SubRip subtitles (.srt)\u2026");
const QString kVtt = QStringLiteral("WebVTT subtitles (.vtt)\u2026");
const QString kOdt = QStringLiteral("OpenDocument text (.odt)\u2026");
const QString kDocx = QStringLiteral("Word document (.docx)\u2026");

// Each window stands for one run of the program; the settings sandbox is
// what lasts between runs.
class ExportWindowTest : public ::testing::Test, protected testing::WindowsOnFakes {
 protected:
  void SetUp() override {
    // Added once, to the player that NewRun hands to each new window.
    player_.AddSound(kSound.toStdString(), kSoundMs);
    NewRun();
  }

  void NewRun() {
    // The old window must be gone before the next is built; assigning alone would build the new
    // one first, and two runs would overlap.
    form_.reset();
    form_ = std::make_unique<TForm1>(kit_.Parts(player_));
    // Keeps the form's own timer from ticking during the test's waits.
    form_->Timer1->stop();
  }

  // A transcript saved as interview.txt in a folder of its own.
  QString OpenTranscript(const QByteArray& text) {
    const QString path = WriteFile(Folder("transcripts").filePath("interview.txt"), text);
    form_->OpenTranscriptFile(path);
    return path;
  }

  QDir Folder(const QString& name) {
    // mkpath also succeeds for a folder that exists, so a test can ask for the same name
    // repeatedly.
    dir_.mkpath(name);
    return QDir(dir_.filePath(name));
  }

  // Null when the File menu has no such submenu; the first test checks that before using it.
  QMenu* ExportMenu() { return form_->FileMenu->findChild<QMenu*>(QStringLiteral("ExportMenu")); }

  // Chooses the Export item, the save dialog answering `path` (empty:
  // cancelled), and waits for the file to be written.
  void Export(const QString& caption, const QString& path) {
    // Queued before the action is triggered, because trigger() runs the connected code at once and
    // the dialog then needs its answer.
    dialogs_.saveAnswers.push_back(path);
    for (QAction* action : ExportMenu()->actions()) {
      if (action->text() != caption) continue;
      action->trigger();
      // The wait turns the event loop, without which the end of the export would not arrive.
      EXPECT_TRUE(QTest::qWaitFor([this] { return !form_->Exports->Exporting(); }, 10000));
      return;
    }
    ADD_FAILURE() << "no item " << caption.toStdString();
  }

  // Declared before dir_, which is initialised from its path; the folder and all in it are removed
  // with the fixture.
  QTemporaryDir tempDir_;
  QDir dir_{tempDir_.path()};
};

TEST_F(ExportWindowTest, FileMenuHasTheExportSubmenuAfterSaveAs) {
  QStringList captions;
  for (QAction* action : form_->FileMenu->actions()) captions << action->text();
  const qsizetype saveAs = captions.indexOf(QStringLiteral("Save as"));
  // A missing item gives -1, and the next line would then look at the first entry of the menu.
  ASSERT_GE(saveAs, 0);
  EXPECT_EQ(captions.value(saveAs + 1), QStringLiteral("Export"));
  ASSERT_NE(ExportMenu(), nullptr);
  EXPECT_EQ(ExportMenu()->accessibleName(), QStringLiteral("Export"));
  QStringList items;
  for (QAction* action : ExportMenu()->actions()) items << action->text();
  EXPECT_EQ(items, (QStringList{kSrt, kVtt, kOdt, kDocx}));
}

// One export at a time: while one is written, its menu is greyed and its
// commands start no other, whether from a key, a pedal or the menu.
TEST_F(ExportWindowTest, NoSecondExportStartsWhileOneIsWritten) {
  OpenTranscript("[00:00:01] Anna: hello\r\n");
  dialogs_.saveAnswers.push_back(Folder("out").filePath("first.srt"));
  form_->Commands().Fire(CommandId::ExportSubRip);
  ASSERT_TRUE(form_->Exports->Exporting());  // its end comes through the event loop
  EXPECT_FALSE(ExportMenu()->isEnabled());
  // The list grows by one with each save dialog, so an unchanged size shows that neither command
  // below got as far as asking for a name.
  const auto asked = dialogs_.saveInitials.size();
  form_->Commands().Fire(CommandId::ExportWord);
  form_->Commands().Action(CommandId::ExportWebVtt)->trigger();
  EXPECT_EQ(dialogs_.saveInitials.size(), asked);
  EXPECT_TRUE(QTest::qWaitFor([this] { return !form_->Exports->Exporting(); }, 10000));
  EXPECT_TRUE(ExportMenu()->isEnabled());
  EXPECT_TRUE(form_->Commands().Action(CommandId::ExportWord)->isEnabled());
  EXPECT_TRUE(QFileInfo::exists(Folder("out").filePath("first.srt")));
}

// No sound is open, so the cue from 1 s ends 5 s later, at 6 s. SubRip keeps the label in the
// text, while WebVTT turns it into a voice tag. The two document formats are zip packages, so
// their first bytes are the zip signature.
TEST_F(ExportWindowTest, EachFormatIsOfferedUnderTheTranscriptsNameAndWritten) {
  struct Row {
    QString caption;
    QString name;
    QByteArray start;  // the file's first bytes
  };
  const std::vector<Row> rows = {
      {kSrt, "interview.srt", "1\r\n00:00:01,000 --> 00:00:06,000\r\nAnna: hello\r\n\r\n"},
      {kVtt, "interview.vtt", "WEBVTT\n\n00:00:01.000 --> 00:00:06.000\n<v Anna>hello\n\n"},
      {kOdt, "interview.odt", "PK\x03\x04"},
      {kDocx, "interview.docx", "PK\x03\x04"},
  };
  const QString transcript = OpenTranscript("[00:00:01] Anna: hello\r\n");
  const QString beside = QFileInfo(transcript).absolutePath();
  for (const Row& row : rows) {
    const QString offered = QDir(beside).filePath(row.name);
    // The name expected as the offer is also the answer, so each file lands beside the transcript.
    Export(row.caption, offered);
    ASSERT_EQ(dialogs_.saveInitials.back(), offered) << row.name.toStdString();
    EXPECT_TRUE(ReadFile(offered).startsWith(row.start)) << ReadFile(offered).left(80).toStdString();
  }
  // The streamed part is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(dialogs_.errors.empty()) << dialogs_.errors.front().toStdString();
  EXPECT_TRUE(dialogs_.notes.empty());
  EXPECT_EQ(ReadFile(transcript), "[00:00:01] Anna: hello\r\n");  // untouched
}

TEST_F(ExportWindowTest, TheFolderExportedToIsOfferedAgainAlsoInTheNextRun) {
  OpenTranscript("[00:00:01] a\n");
  const QString elsewhere = Folder("subtitles").filePath("chosen name");  // no extension typed
  // The path comes without an extension, and the export is expected to add .srt.
  Export(kSrt, elsewhere);
  EXPECT_TRUE(QFileInfo::exists(elsewhere + ".srt"));

  Export(kVtt, {});  // cancelled: writes nothing
  EXPECT_EQ(dialogs_.saveInitials.back(), Folder("subtitles").filePath("interview.vtt"));
  // The new window has no transcript open, so the offered name falls back to "transcript", while
  // the folder comes from the settings.
  NewRun();
  Export(kDocx, {});
  EXPECT_EQ(dialogs_.saveInitials.back(), Folder("subtitles").filePath("transcript.docx"));  // untitled now
  EXPECT_FALSE(QFileInfo::exists(Folder("subtitles").filePath("interview.vtt")));
}

TEST_F(ExportWindowTest, TheSoundsEndTheRecordingStartAndTheSoundsNameAreUsed) {
  // One hour, stored before NewRun so that it is there when the new window starts. It turns
  // [01:00:02] into 2 s in the file.
  RememberedChoices().RememberRecordingStart(3'600'000);
  NewRun();
  form_->OpenSoundFile(kSound);
  OpenTranscript("Before it all.\n[01:00:02] a\n[01:00:04] b\n");
  const QString srt = Folder("out").filePath("x.srt");
  Export(kSrt, srt);
  EXPECT_EQ(ReadFile(srt),
            "1\r\n00:00:02,000 --> 00:00:04,000\r\na\r\n\r\n"
            "2\r\n00:00:04,000 --> 00:00:20,000\r\nb\r\n\r\n");
  // "Before it all." is 14 characters; its line break is not counted.
  EXPECT_EQ(dialogs_.notes,
            std::vector<QString>{"The subtitles start at the first timestamp: the 14 characters before it were left out."});
  const QString docx = Folder("out").filePath("x.docx");
  Export(kDocx, docx);
  // A zip archive keeps its entry names uncompressed, so the name can be found in the raw bytes.
  EXPECT_TRUE(ReadFile(docx).contains("word/document.xml"));
}

TEST_F(ExportWindowTest, FailuresSayWhyAndWriteNothing) {
  struct Row {
    QByteArray transcript;
    QString target;  // relative to the scratch folder
    QString message;
  };
  const QString missingFolder = dir_.filePath("no such folder/x.srt");
  const std::vector<Row> rows = {
      {"[00:00:05] a\n[00:00:09] b\n[00:00:07] c\n", dir_.filePath("order.srt"),
       "Line 3: the timestamp [00:00:07] is earlier than [00:00:09] on line 2 above it. Put the timestamps in order "
       "and export again; nothing was exported."},
      {"no timestamps here\n", dir_.filePath("none.srt"),
       "There is no text after a timestamp to show as subtitles. Nothing was exported."},
      {"[00:00:05] a\n", missingFolder,
       "Export failed: Cannot create file " + missingFolder +
           ". Nothing was written, and a file already there is as it was."},
  };
  for (const Row& row : rows) {
    OpenTranscript(row.transcript);
    // Cleared for each row, so that the comparison below sees this row's message alone.
    dialogs_.errors.clear();
    // Stands in the way of the first row's target, to show that a failed export leaves an existing
    // file as it was.
    WriteFile(dir_.filePath("order.srt"), "kept");
    Export(kSrt, row.target);
    EXPECT_EQ(dialogs_.errors, std::vector<QString>{row.message});
    // order.srt exists by design, so only the other targets can be checked for absence.
    if (row.target != dir_.filePath("order.srt")) {
      EXPECT_FALSE(QFileInfo::exists(row.target));
    }
    EXPECT_EQ(ReadFile(dir_.filePath("order.srt")), "kept");
  }
}

// ---- Long work in the background ----

class BackgroundWorkTest : public ::testing::Test {
 protected:
  // Presses the progress dialog's Cancel once it shows.
  void CancelWhenShown() {
    // A child of the window, so it goes with the window even if no dialog ever shows.
    auto* poll = new QTimer(&window_);
    QObject::connect(poll, &QTimer::timeout, poll, [this, poll] {
      auto* dialog = window_.findChild<QProgressDialog*>();
      // The dialog can exist while still hidden, so finding it is not enough.
      if (dialog == nullptr || !dialog->isVisible()) return;
      sawDialog_ = dialog->accessibleName() == QStringLiteral("Export progress");
      dialog->findChild<QPushButton*>()->click();
      // Deleted later, because this code is running inside the timer's own signal.
      poll->deleteLater();
    });
    poll->start(10);
  }

  // Comes before window_: a widget needs the application to exist when it is built and until it is
  // destroyed.
  testing::QtApp app_;
  QWidget window_;
  bool sawDialog_ = false;
};

// What a BackgroundWork handed to its end.
struct Outcome {
  // Set by any end that is reported. A cancelled run has done true, finished false and no failure;
  // a normal one has done and finished true.
  bool done = false;
  bool finished = false;
  std::exception_ptr failure;
};

BackgroundWork::Done Into(Outcome& outcome) {
  // Holds a reference, so the outcome must outlive the work; the tests declare it first.
  return [&outcome](bool finished, std::exception_ptr failure) {
    outcome = {true, finished, std::move(failure)};
  };
}

// Work that writes an endless file, piece by piece, until it is stopped.
BackgroundWork::Work EndlessFile(const std::string& path, std::atomic<int>& pieces) {
  // The path is copied, but the counter is shared with the test, which reads it while the work is
  // writing; hence the atomic.
  return [path, &pieces](const ExportProgress& progress) {
    QtTranscriptFiles().WriteAll(path, [&](const PieceSink& sink) {
      // The loop has no exit of its own: it ends by an exception out of sink or progress, which
      // also unwinds WriteAll before the file is complete.
      for (;; ++pieces) {
        sink("1\r\n00:00:00,000 --> 00:00:01,000\r\nwords\r\n\r\n");
        progress(0.5);
        // Keeps the file small however long the test waits.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
      }
    });
  };
}

TEST_F(BackgroundWorkTest, CancelStopsTheWorkAndLeavesNoFileWhileTheWindowAnswers) {
  QTemporaryDir dir;
  const std::string path = dir.filePath("big.srt").toStdString();
  window_.show();
  int windowTicks = 0;
  QTimer tick;
  // These ticks come only while the event loop turns, so their count shows that the window was not
  // blocked by the work.
  QObject::connect(&tick, &QTimer::timeout, [&] { ++windowTicks; });
  tick.start(5);
  CancelWhenShown();

  std::atomic<int> pieces = 0;
  Outcome outcome;
  BackgroundWork work(&window_, QStringLiteral("Exporting"), EndlessFile(path, pieces), Into(outcome),
                      std::chrono::milliseconds(100));
  ASSERT_TRUE(QTest::qWaitFor([&] { return outcome.done; }, 10000));

  EXPECT_FALSE(outcome.finished);
  // Cancelling is not reported as an error: finished is false and there is no exception.
  EXPECT_FALSE(outcome.failure);
  EXPECT_TRUE(sawDialog_);
  EXPECT_GT(pieces.load(), 0);
  EXPECT_GT(windowTicks, 5);
  EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(path)));
  // The folder was made for this one file, so anything found in it would be a leftover.
  EXPECT_TRUE(QDir(dir.path()).isEmpty());  // no temporary file left either
}

// The window closes (Exit) while an export is being written: the export
// stops at once, leaving no file, and nothing is handed to a window that
// is gone.
TEST_F(BackgroundWorkTest, AWindowThatGoesStopsTheWorkAndLeavesNoFile) {
  QTemporaryDir dir;
  const std::string path = dir.filePath("big.srt").toStdString();
  std::atomic<int> pieces = 0;
  Outcome outcome;
  {
    BackgroundWork work(&window_, QStringLiteral("Exporting"), EndlessFile(path, pieces), Into(outcome));
    // More than three pieces means that writing is well under way when the scope ends and destroys
    // the work.
    ASSERT_TRUE(QTest::qWaitFor([&] { return pieces > 3; }, 10000));
  }
  // Delivers whatever the ended work may have left in the event queue, so that a late call to the
  // outcome would show in the next check.
  QApplication::processEvents();
  EXPECT_FALSE(outcome.done);
  EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

TEST_F(BackgroundWorkTest, QuickWorkShowsNoDialogAndItsErrorReachesTheCaller) {
  bool ran = false;
  Outcome outcome;
  BackgroundWork quick(&window_, QStringLiteral("Exporting"), [&](const ExportProgress&) { ran = true; }, Into(outcome));
  ASSERT_TRUE(QTest::qWaitFor([&] { return outcome.done; }, 10000));
  EXPECT_TRUE(ran);
  EXPECT_TRUE(outcome.finished);
  // The dialog object is there while the work exists, but it was never shown.
  EXPECT_FALSE(window_.findChild<QProgressDialog*>()->isVisible());

  Outcome failed;
  BackgroundWork failing(&window_, QStringLiteral("Exporting"),
                         [](const ExportProgress&) { throw Error("Line 2: out of order"); }, Into(failed));
  ASSERT_TRUE(QTest::qWaitFor([&] { return failed.done; }, 10000));
  // Rethrowing a null exception pointer is undefined, so the test must stop here if there is none.
  ASSERT_TRUE(failed.failure);
  EXPECT_THROW(std::rethrow_exception(failed.failure), Error);
}

}  // namespace
}  // namespace mirelda
