#include <array>
#include <memory>
#include <string_view>

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QWindow>

#include "tests/support/FakeAudioPlayer.h"
#include "tests/ui/FakeDialogs.h"
#include "tests/ui/QtApp.h"
#include "tests/ui/WindowKit.h"
#include "tests/ui/SettingsSandbox.h"
#include "tests/ui/WavFile.h"
#include "tests/ui/WindowFiles.h"
#include "ui/Unit1.h"
#include "ui/controls/Memo.h"
#include "ui/controls/PanelStatusBar.h"
#include "ui/controls/SpinEdit.h"

namespace mirelda {
namespace {

constexpr Qt::DropActions kFileManagerActions = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;

// Files and text dragged onto the shown window, delivered as the platform
// delivers them: to the window, which finds the control under the mouse.
class FileDropTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(files_.isValid());
    ASSERT_TRUE(state_.isValid());
    qputenv("XDG_STATE_HOME", state_.path().toUtf8());
    sound_ = files_.filePath(QStringLiteral("talk #1.wav"));
    otherSound_ = files_.filePath(QStringLiteral("other.wav"));
    for (const QString& path : {sound_, otherSound_}) {
      testing::WriteToneWav(path.toStdString(), 300);
      player_.AddSound(path.toStdString(), 300);
    }
    transcript_ = testing::WriteFile(files_.filePath(QString::fromUtf8("notes é.txt")), "From the file\r\n");
    otherTranscript_ = testing::WriteFile(files_.filePath(QStringLiteral("other.txt")), "Other\r\n");
    folder_ = files_.filePath(QStringLiteral("folder"));
    ASSERT_TRUE(QDir().mkdir(folder_));
    NewWindow();
  }

  void NewWindow() {
    form_ = std::make_unique<TForm1>(kit_.Parts(player_));
    form_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form_.get()));
  }

  static std::unique_ptr<QMimeData> FileDrag(const QStringList& paths) {
    auto data = std::make_unique<QMimeData>();
    QList<QUrl> urls;
    for (const QString& path : paths) urls << QUrl::fromLocalFile(path);
    data->setUrls(urls);  // also gives text/plain, as file managers do
    return data;
  }

  // Drags `data` over the middle of `target` and drops it there; true when
  // the window took the drag. The drop is delivered even when the drag was
  // refused, to show that no control takes it either.
  bool DragAndDrop(QWidget* target, const QMimeData& data, Qt::DropActions offered = kFileManagerActions) {
    QWindow* window = form_->windowHandle();
    const QPoint at = target->mapTo(form_.get(), target->rect().center());
    QDragEnterEvent enter(at, offered, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &enter);
    QDragMoveEvent move(at, offered, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &move);
    const bool taken = enter.isAccepted() && move.isAccepted() && move.dropAction() != Qt::IgnoreAction;
    QDropEvent drop(QPointF(at), offered, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &drop);
    lastAction_ = drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
    QApplication::processEvents();
    return taken;
  }

  // The places a file can be dropped: the text area, a cycle field (a text
  // field of its own) and the window around the buttons.
  static constexpr std::array<const char*, 3> kTargets{"TextArea", "CycleField", "Button"};
  QWidget* Target(std::string_view name) const {
    if (name == "TextArea") return form_->Memo1;
    if (name == "CycleField") return form_->CSpinEdit1;
    return form_->Button3;
  }

  testing::QtApp app_;
  testing::SettingsSandbox settings_;
  QTemporaryDir files_;
  QTemporaryDir state_;
  QString sound_, otherSound_, transcript_, otherTranscript_, folder_;
  testing::FakeAudioPlayer player_;
  testing::FakeDialogs dialogs_;
  testing::WindowKit kit_{dialogs_};
  std::unique_ptr<TForm1> form_;
  // What the last drop told the program the files came from.
  Qt::DropAction lastAction_ = Qt::IgnoreAction;
};

TEST_F(FileDropTest, OpensASoundATranscriptOrBothWhereverTheyAreDropped) {
  struct Files {
    const char* name;
    QStringList paths;
    bool sound;
    bool transcript;
  };
  const Files drops[] = {
      {"Sound", {sound_}, true, false},
      {"Transcript", {transcript_}, false, true},
      {"TranscriptAndSound", {transcript_, sound_}, true, true},
  };
  for (const Files& files : drops) {
    for (const char* target : kTargets) {
      SCOPED_TRACE(std::string(files.name) + " on " + target);
      NewWindow();
      const auto data = FileDrag(files.paths);
      EXPECT_TRUE(DragAndDrop(Target(target), *data));
      EXPECT_EQ(lastAction_, Qt::CopyAction);
      EXPECT_EQ(form_->StatusBar1->PanelText(3), files.sound ? " File: " + sound_ : QString());
      // The file's content, never its name typed into a control.
      EXPECT_EQ(form_->Memo1->Text(), files.transcript ? QStringLiteral("From the file\n") : QString());
      EXPECT_EQ(form_->CSpinEdit1->text(), "5");
      EXPECT_TRUE(dialogs_.errors.empty());
    }
  }
}

TEST_F(FileDropTest, RefusesFilesThatCannotAllBeOpened) {
  const std::pair<const char*, QStringList> drops[] = {
      {"TwoSounds", {sound_, otherSound_}},
      {"TwoTranscriptsAndASound", {transcript_, otherTranscript_, sound_}},
      {"Folder", {folder_}},
      {"SoundAndFolder", {sound_, folder_}},
  };
  for (const auto& [name, paths] : drops) {
    for (const char* target : kTargets) {
      SCOPED_TRACE(std::string(name) + " on " + target);
      NewWindow();
      form_->Memo1->SetText(QStringLiteral("typed"));
      const auto data = FileDrag(paths);
      EXPECT_FALSE(DragAndDrop(Target(target), *data));
      EXPECT_EQ(form_->StatusBar1->PanelText(3), QString());
      EXPECT_EQ(form_->Memo1->Text(), "typed");
      EXPECT_EQ(form_->CSpinEdit1->text(), "5");
      EXPECT_TRUE(dialogs_.errors.empty());
    }
  }
}

// A file manager deletes what was moved away: a drag that offers only a
// move is refused, one that offers a link is taken as one.
TEST_F(FileDropTest, NeverTakesFilesAsAMove) {
  const auto data = FileDrag({sound_});
  EXPECT_FALSE(DragAndDrop(form_->Memo1, *data, Qt::MoveAction));
  EXPECT_EQ(form_->StatusBar1->PanelText(3), QString());

  EXPECT_TRUE(DragAndDrop(form_->Memo1, *data, Qt::MoveAction | Qt::LinkAction));
  EXPECT_EQ(lastAction_, Qt::LinkAction);
  EXPECT_EQ(form_->StatusBar1->PanelText(3), " File: " + sound_);
}

// As File, Open: unsaved text is replaced without a question, and the copy
// of it in the recovery folder stays.
TEST_F(FileDropTest, ATranscriptDroppedOverUnsavedTextReplacesItAndKeepsItsRecoveryCopy) {
  form_->Memo1->SetText(QStringLiteral("unsaved words"));
  const auto data = FileDrag({transcript_});
  ASSERT_TRUE(DragAndDrop(form_->Memo1, *data));

  EXPECT_EQ(dialogs_.saveBeforeContinueAsked, 0);
  EXPECT_EQ(form_->Memo1->Text(), "From the file\n");
  EXPECT_EQ(QString::fromStdString(form_->Document().FileName()), transcript_);
  EXPECT_FALSE(form_->Document().TextChanged());
  const QDir recovery(form_->Recovery().Folder());
  const QStringList copies = recovery.entryList(QDir::Files);
  ASSERT_EQ(copies.size(), 1);
  EXPECT_EQ(testing::ReadFile(recovery.filePath(copies.front())), "unsaved words");
}

// Dragging text (or a web link) into the text area is still editing.
TEST_F(FileDropTest, DraggedTextIsStillInsertedInTheTextAreaAndRefusedElsewhere) {
  QMimeData text;
  text.setText(QStringLiteral("dragged words"));
  QMimeData link;
  link.setUrls({QUrl(QStringLiteral("https://example.org/talk.mp3"))});

  EXPECT_FALSE(DragAndDrop(form_->Button3, text));
  EXPECT_TRUE(DragAndDrop(form_->Memo1, text));
  EXPECT_EQ(form_->Memo1->Text(), "dragged words");
  EXPECT_TRUE(DragAndDrop(form_->Memo1, link));
  EXPECT_TRUE(form_->Memo1->Text().contains("https://example.org/talk.mp3"));
  EXPECT_EQ(form_->StatusBar1->PanelText(3), QString());
}

}  // namespace
}  // namespace mirelda
