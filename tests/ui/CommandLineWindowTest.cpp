/*
 * Starts the main window with file arguments and looks at what a user would see: the sound's path
 * in the status bar, the transcript's text and the error boxes. Start() parses the arguments and
 * hands the resulting paths to OpenFiles(), which fills the window. The windows of a test share
 * one player and one list of errors, so the loops clear that list before they count again.
 */
#include <memory>

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <QUrl>

#include "player/GstAudioPlayer.h"
#include "tests/ui/FakeDialogs.h"
#include "tests/ui/QtApp.h"
#include "tests/ui/WindowKit.h"
#include "tests/ui/SettingsSandbox.h"
#include "tests/ui/WavFile.h"
#include "tests/ui/WindowFiles.h"
#include "ui/CommandLine.h"
#include "ui/OpenFiles.h"
#include "ui/Unit1.h"
#include "ui/controls/Memo.h"
#include "ui/controls/PanelStatusBar.h"

namespace mirelda {
namespace {

// The window as main() starts it with file arguments, with the real player.
class CommandLineWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    ASSERT_TRUE(QDir(dir_.path()).mkdir(kFolder));
    sound_ = Absolute(kFolder + QStringLiteral("/talk it over.wav"));
    testing::WriteToneWav(sound_.toStdString(), 1500);
    transcript_ = testing::WriteFile(Absolute(kFolder + QString::fromUtf8("/notes é.txt")), "First\r\nSecond\r\n");
  }

  QString Absolute(const QString& relative) const { return dir_.filePath(relative); }
  // Spaces, "#", "%" and "ë" in the path come out percent-encoded, "#" as %23 for example. Left
  // bare, "#" would begin the URI's fragment and cut the path short.
  static QString Uri(const QString& path) { return QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded); }

  // A fresh window, given `arguments` after the program's name, run from
  // the temporary folder.
  std::unique_ptr<TForm1> Start(const QStringList& arguments) {
    auto form = std::make_unique<TForm1>(kit_.Parts(player_));
    const CommandLine line = ParseCommandLine(QStringList{QStringLiteral("mirelda")} + arguments, dir_.path());
    EXPECT_FALSE(line.exitCode.has_value());
    OpenFiles(*form, line.files);
    return form;
  }

  // A name with spaces, "#", "%" and a letter outside ASCII.
  const QString kFolder = QString::fromUtf8("odd #1 100% Zoë");
  // Members are built in this order and destroyed in reverse. The application comes before the
  // objects that may need it, and dialogs_ before kit_, which is given it.
  testing::QtApp app_;
  testing::SettingsSandbox settings_;
  QTemporaryDir dir_;
  QString sound_;
  QString transcript_;
  GstAudioPlayer player_;
  testing::FakeDialogs dialogs_;
  testing::WindowKit kit_{dialogs_};
};

TEST_F(CommandLineWindowTest, OpensEachFileByItsKindInEitherOrderFromPathsAndUris) {
  const QString relativeSound = kFolder + QStringLiteral("/talk it over.wav");
  const QString relativeTranscript = kFolder + QString::fromUtf8("/notes é.txt");
  struct Case {
    const char* name;
    QStringList arguments;
    bool sound;
    bool transcript;
  };
  const Case cases[] = {
      {"SoundThenTranscript", {relativeSound, relativeTranscript}, true, true},
      {"TranscriptThenSound", {relativeTranscript, relativeSound}, true, true},
      {"UrisAsAFileManagerGivesThem", {Uri(transcript_), Uri(sound_)}, true, true},
      {"TranscriptAlone", {relativeTranscript}, false, true},
      {"SoundAloneAbsolute", {sound_}, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dialogs_.errors.clear();
    const std::unique_ptr<TForm1> form = Start(c.arguments);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(dialogs_.errors.empty()) << dialogs_.errors.front().toStdString();
    EXPECT_EQ(form->StatusBar1->PanelText(3), c.sound ? " File: " + sound_ : QString());
    EXPECT_EQ(form->Playback().State().SoundOpened, c.sound);
    // The file ends its lines with "\r\n"; the text area gives them as "\n".
    EXPECT_EQ(form->Memo1->Text(), c.transcript ? QStringLiteral("First\nSecond\n") : QString());
    EXPECT_EQ(QString::fromStdString(form->Document().FileName()), c.transcript ? transcript_ : QString());
    // Filling the text area on opening must not count as an edit.
    EXPECT_FALSE(form->Document().TextChanged());
  }
}

// The same error box as choosing the missing file in the menu's dialog, and
// nothing else happens.
TEST_F(CommandLineWindowTest, AMissingFileGivesTheDialogPathsErrorBox) {
  // A missing file has only its name to tell the kind; "missing", with no suffix, is treated as a
  // sound.
  const std::pair<QString, QString> cases[] = {
      {QStringLiteral("missing.wav"), QStringLiteral("Open sound")},
      {QStringLiteral("missing.txt"), QStringLiteral("Open")},
      {QStringLiteral("missing"), QStringLiteral("Open sound")},
  };
  for (const auto& [name, menuItem] : cases) {
    SCOPED_TRACE(name.toStdString());
    dialogs_.errors.clear();
    TForm1 chosen(kit_.Parts(player_));
    dialogs_.openAnswers.push_back(Absolute(name));
    testing::ChooseFileMenuItem(chosen, menuItem);
    ASSERT_EQ(dialogs_.errors.size(), 1u);
    // A copy, as the list is cleared before the second window is started.
    const QString fromDialog = dialogs_.errors.front();

    dialogs_.errors.clear();
    const std::unique_ptr<TForm1> given = Start({name});
    ASSERT_EQ(dialogs_.errors.size(), 1u);
    EXPECT_EQ(dialogs_.errors.front(), fromDialog);
    EXPECT_EQ(given->StatusBar1->PanelText(3), chosen.StatusBar1->PanelText(3));
    EXPECT_EQ(given->Memo1->Text(), QString());
  }
}

// The sound comes first and fails, so this shows that OpenFiles() goes on after an error.
TEST_F(CommandLineWindowTest, AFailedSoundDoesNotKeepTheTranscriptFromOpening) {
  const std::unique_ptr<TForm1> form = Start({QStringLiteral("missing.wav"), transcript_});
  EXPECT_EQ(dialogs_.errors.size(), 1u);
  EXPECT_EQ(form->Memo1->Text(), QStringLiteral("First\nSecond\n"));
}

TEST_F(CommandLineWindowTest, FilesWithoutAPlaceAreReportedAndTheRestOpened) {
  const QString second = Absolute(QStringLiteral("second.wav"));
  testing::WriteToneWav(second.toStdString(), 500);
  // The kinds are sound, folder, sound: the first is opened, and the other two are reported, each
  // with its own message.
  const std::unique_ptr<TForm1> form = Start({sound_, kFolder, second});
  EXPECT_EQ(form->StatusBar1->PanelText(3), " File: " + sound_);
  ASSERT_EQ(dialogs_.errors.size(), 2u);
  // The folder was given as a relative name, and the box shows its absolute path, with the "%" in
  // it unchanged.
  EXPECT_EQ(dialogs_.errors[0], "Cannot open file " + Absolute(kFolder) + ".");
  EXPECT_EQ(dialogs_.errors[1],
            "Only one sound and one transcript can be opened at a time; not opened: " + second + ".");
}

}  // namespace
}  // namespace mirelda
