/*
 * Checks which folder the open and save dialogs start in after the program is run again. A run is
 * a window built on shared fakes; destroying it and building another leaves the settings as the
 * link between them. The fake dialogs record the starting place they were given, and the tests
 * compare it with the folders of files used earlier. Sounds and transcripts are remembered apart.
 */
#include <memory>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "tests/support/FakeAudioPlayer.h"
#include "tests/ui/FakeDialogs.h"
#include "tests/ui/QtApp.h"
#include "tests/ui/WindowKit.h"
#include "tests/ui/SettingsSandbox.h"
#include "tests/ui/WindowFiles.h"
#include "ui/OpenFiles.h"
#include "ui/Unit1.h"

namespace mirelda {
namespace {

// Each window stands for one run of the program; the settings sandbox is
// what lasts between runs.
class RememberedFoldersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(root_.isValid());
    sounds_ = Folder(QStringLiteral("sounds"));
    transcripts_ = Folder(QStringLiteral("transcripts"));
    sound_ = sounds_ + QStringLiteral("/talk.wav");
    player_.AddSound(sound_.toStdString(), 1000);
    transcript_ = testing::WriteFile(transcripts_ + QStringLiteral("/notes.txt"), "notes");
  }

  QString Folder(const QString& name) {
    EXPECT_TRUE(QDir(root_.path()).mkdir(name));
    return root_.filePath(name);
  }

  // Every run shares the kit and player, so the queued answers and recorded starting places carry
  // on from one window to the next.
  std::unique_ptr<TForm1> NewRun() { return std::make_unique<TForm1>(kit_.Parts(player_)); }

  // Chooses the menu item, answers its dialog with `answer` (empty: Cancel)
  // and gives the folder or file the dialog was opened with.
  QString OpenDialogStart(TForm1& form, const QString& menuItem, const QString& answer = {}) {
    dialogs_.openAnswers.push_back(answer);
    testing::ChooseFileMenuItem(form, menuItem);
    // The last entry belongs to the dialog just shown; it was recorded on opening, so it does not
    // yet reflect the answer given here.
    return dialogs_.openInitials.back();
  }

  testing::QtApp app_;
  // Gives each test an empty settings folder. It must come after app_: the first QtApp creates a
  // sandbox for the whole executable, which would otherwise take the place of this one.
  testing::SettingsSandbox settings_;
  QTemporaryDir root_;
  QString sounds_, transcripts_, sound_, transcript_;
  testing::FakeAudioPlayer player_;
  testing::FakeDialogs dialogs_;
  testing::WindowKit kit_{dialogs_};
};

TEST_F(RememberedFoldersTest, TheSoundDialogStartsInTheFolderOfTheSoundOpenedInAnEarlierRun) {
  auto run = NewRun();
  EXPECT_EQ(OpenDialogStart(*run, "Open sound", sound_), QString()) << "nothing remembered yet";
  // Within the run, the dialog shows the file chosen last, as before.
  EXPECT_EQ(OpenDialogStart(*run, "Open sound"), sound_);
  // The window must be gone before the next is made, as a run ends before another begins.
  run.reset();

  run = NewRun();
  // A new run starts in the folder alone, /sounds, where the same run offered the full path
  // /sounds/talk.wav.
  EXPECT_EQ(OpenDialogStart(*run, "Open sound"), sounds_);
  EXPECT_EQ(OpenDialogStart(*run, "Open"), QString()) << "the transcripts' folder is their own";
  EXPECT_TRUE(dialogs_.errors.empty());
  // The settings file lies inside this test's sandbox, so the folders were written there.
  EXPECT_TRUE(QFile::exists(settings_.Path() + QStringLiteral("/mirelda/mirelda.conf")));
}

TEST_F(RememberedFoldersTest, OpenAndSaveAsShareTheTranscriptsFolder) {
  auto run = NewRun();
  EXPECT_EQ(OpenDialogStart(*run, "Open", transcript_), QString());
  run.reset();

  run = NewRun();
  // The empty answer cancels, so the transcript is still untitled for the Save as that follows.
  EXPECT_EQ(OpenDialogStart(*run, "Open"), transcripts_);
  // An untitled transcript is offered that folder; a named one its own name.
  const QString elsewhere = Folder(QStringLiteral("elsewhere")) + QStringLiteral("/saved.txt");
  dialogs_.saveAnswers.push_back(elsewhere);
  testing::ChooseFileMenuItem(*run, "Save as");
  EXPECT_EQ(dialogs_.saveInitials.back(), transcripts_);
  // Cancelled too: this dialog is opened just to see that it now offers the saved file's own path.
  dialogs_.saveAnswers.push_back(QString());
  testing::ChooseFileMenuItem(*run, "Save as");
  EXPECT_EQ(dialogs_.saveInitials.back(), elsewhere);
  EXPECT_EQ(OpenDialogStart(*run, "Open sound"), QString());
  run.reset();

  run = NewRun();
  // Saving moved the transcripts' folder, so Open follows to where the last file was saved.
  EXPECT_EQ(OpenDialogStart(*run, "Open"), root_.filePath(QStringLiteral("elsewhere")));
  EXPECT_TRUE(dialogs_.errors.empty());
}

TEST_F(RememberedFoldersTest, FilesGivenOutsideTheDialogsAreRememberedToo) {
  auto run = NewRun();
  // One call takes both kinds of file, and each must end up under its own remembered folder.
  OpenFiles(*run, {transcript_, sound_});
  run.reset();

  run = NewRun();
  EXPECT_EQ(OpenDialogStart(*run, "Open sound"), sounds_);
  EXPECT_EQ(OpenDialogStart(*run, "Open"), transcripts_);
}

TEST_F(RememberedFoldersTest, AFolderThatIsGoneIsForgotten) {
  auto run = NewRun();
  OpenDialogStart(*run, "Open sound", sound_);
  run.reset();
  ASSERT_TRUE(QDir(sounds_).removeRecursively());

  run = NewRun();
  // With the folder removed, the dialog gets an empty starting place, not the stale path or its
  // parent.
  EXPECT_EQ(OpenDialogStart(*run, "Open sound"), QString());
}

}  // namespace
}  // namespace mirelda
