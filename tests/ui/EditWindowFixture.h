#pragma once

#include <memory>

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QTest>
#include <QTextCursor>
#include <QTimer>

#include "tests/support/FakeAudioPlayer.h"
#include "tests/ui/FakeDialogs.h"
#include "tests/ui/QtApp.h"
#include "tests/ui/WindowOnFakes.h"
#include "tests/ui/SettingsSandbox.h"
#include "ui/Unit1.h"
#include "ui/controls/Memo.h"
#include "ui/editor/EditCommands.h"
#include "ui/editor/FindWindow.h"

namespace mirelda::testing {

// The main window for the tests of its menus; each window stands for one
// run of the program, the settings sandbox for what lasts between runs.
class EditWindowTest : public ::testing::Test, protected WindowsOnFakes {
 protected:
  static constexpr std::int32_t kSoundMs = 2 * 3'600'000;

  void SetUp() override {
    player_.AddSound("/sounds/interview.wav", kSoundMs);
    NewRun();
  }

  void NewRun() {
    form_.reset();
    form_ = std::make_unique<TForm1>(kit_.Parts(player_));
    form_->Timer1->stop();
    ASSERT_TRUE(ShowActive(form_.get()));
    form_->Memo1->setFocus();
  }

  void OpenSound() {
    form_->Playback().OpenSound("/sounds/interview.wav");
    player_.TakeLog();
  }

  void SetTextAndCursor(const QString& text, int position) {
    form_->Memo1->SetText(text);
    QTextCursor cursor = form_->Memo1->textCursor();
    cursor.setPosition(position);
    form_->Memo1->setTextCursor(cursor);
  }

  EditCommands& Edit() { return *form_->Editing; }
  FindWindow& Finder() { return form_->Editing->Finder(); }

  // What the transcript's selection copies: its text as in the file.
  QString SelectionAsCopied() {
    QApplication::clipboard()->clear();
    form_->Memo1->copy();
    return QApplication::clipboard()->text();
  }
};

}  // namespace mirelda::testing
