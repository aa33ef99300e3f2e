#include <functional>

#include <QMenuBar>
#include <QPushButton>

#include "tests/ui/EditWindowFixture.h"
#include "ui/Unit2.h"
#include "ui/commands/CommandSet.h"
#include "ui/controls/SpinEdit.h"
#include "ui/controls/TrackBar.h"
#include "ui/editor/SnippetsDialog.h"

namespace mirelda {
namespace {

using EditMenuWindowTest = testing::EditWindowTest;

QStringList ItemsWithKeys(QMenu* menu) {
  QStringList texts;
  for (QAction* action : menu->actions()) {
    QString text = action->isSeparator() ? QStringLiteral("-") : action->text();
    for (const QKeySequence& key : action->shortcuts()) text += " (" + key.toString() + ")";
    texts << text;
  }
  return texts;
}

TEST_F(EditMenuWindowTest, SitsAfterFileWithItsItemsAndKeys) {
  QStringList menus;
  for (QAction* menu : form_->menuBar()->actions()) menus << menu->text();
  EXPECT_EQ(menus, QStringList({"File", "Edit", "Playback", "Timestamps", "View", "Help"}));
  EXPECT_EQ(ItemsWithKeys(form_->EditMenu),
            QStringList({"Undo (Ctrl+Z)", "Redo (Ctrl+Shift+Z) (Ctrl+Y)", "Cut (Ctrl+X)", "Copy (Ctrl+C)",
                         "Paste (Ctrl+V)", "Select all (Ctrl+A)", "-", "Find\u2026 (Ctrl+F)", "Find next (Ctrl+G)",
                         "Find previous (Ctrl+Shift+G)", "Replace\u2026 (Ctrl+H)", "-", "Snippets\u2026", "-", "Spelling"}));
  // The window's title and first look are as before.
  EXPECT_EQ(form_->windowTitle(), "Mirelda");
  EXPECT_EQ(form_->Memo1->Text(), "");
}

// What is not greyed, in the menu's order, when the menu opens.
QString Enabled(TForm1& form) {
  emit form.EditMenu->aboutToShow();
  QStringList enabled;
  for (QAction* action : form.EditMenu->actions()) {
    if (!action->isSeparator() && action->isEnabled()) enabled << action->text().remove(u'\u2026');
  }
  return enabled.join(u',');
}

TEST_F(EditMenuWindowTest, GreysWhatCannotAct) {
  QApplication::clipboard()->clear();
  const QString always = QStringLiteral("Find,Replace,Snippets,Spelling");
  EXPECT_EQ(Enabled(*form_), always) << "an empty, untouched transcript";

  QApplication::clipboard()->setText(QStringLiteral("clip"));
  QTest::keyClicks(form_->Memo1, QStringLiteral("Hello"));
  EXPECT_EQ(Enabled(*form_), "Undo,Paste,Select all," + always);
  form_->Memo1->selectAll();
  EXPECT_EQ(Enabled(*form_), "Undo,Cut,Copy,Paste,Select all," + always);
  form_->Memo1->undo();
  EXPECT_EQ(Enabled(*form_), "Redo,Paste," + always);

  // A cycle field takes no cut or paste; copy only what is selected in it.
  form_->CSpinEdit1->setFocus();
  EXPECT_EQ(Enabled(*form_), "Redo,Select all," + always);
  form_->CSpinEdit1->selectAll();
  EXPECT_EQ(Enabled(*form_), "Redo,Copy,Select all," + always);

  Finder().FindField->setText(QStringLiteral("x"));
  EXPECT_EQ(Enabled(*form_), "Redo,Copy,Select all,Find,Find next,Find previous,Replace,Snippets,Spelling");
}

// Keys and items act on the transcript wherever the focus is; only the
// clipboard's items and Select all act on a cycle field that has it.
TEST_F(EditMenuWindowTest, ActOnTheTranscriptWhateverHasTheFocus) {
  struct Case {
    const char* name;
    std::function<QWidget*(TForm1&)> focus;
    const char* afterCopy;       // the clipboard after Ctrl+A, Ctrl+C
    const char* afterCutPaste;   // the transcript after Ctrl+X, Ctrl+V, Ctrl+V
    const char* afterUndoRedo;   // the transcript after Ctrl+Z, then Ctrl+Y
  };
  const Case cases[] = {
      {"TextArea", [](TForm1& f) { return f.Memo1; }, "Hello", "HelloHello", "HelloHello"},
      {"Slider", [](TForm1& f) { return f.TrackBar1; }, "Hello", "HelloHello", "HelloHello"},
      {"Button", [](TForm1& f) { return f.Button3; }, "Hello", "HelloHello", "HelloHello"},
      {"CycleField", [](TForm1& f) { return f.CSpinEdit1; }, "5", "Hello", "Hello"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewRun();
    QTest::keyClicks(form_->Memo1, QStringLiteral("Hello"));
    form_->Memo1->moveCursor(QTextCursor::End);
    QWidget* target = c.focus(*form_);
    target->setFocus();
    QApplication::clipboard()->clear();
    // Each key in an event of its own, as the user's are.
    auto press = [&](Qt::Key key) {
      QApplication::processEvents();
      QTest::keyClick(target, key, Qt::ControlModifier);
    };

    press(Qt::Key_A);
    press(Qt::Key_C);
    EXPECT_EQ(QApplication::clipboard()->text(), c.afterCopy);
    press(Qt::Key_X);
    press(Qt::Key_V);
    press(Qt::Key_V);
    EXPECT_EQ(form_->Memo1->Text(), c.afterCutPaste);
    press(Qt::Key_Z);
    EXPECT_NE(form_->Memo1->Text(), c.afterCutPaste) << "undone";
    press(Qt::Key_Y);
    EXPECT_EQ(form_->Memo1->Text(), c.afterUndoRedo);
    EXPECT_EQ(form_->CSpinEdit1->Text(), "5");
    EXPECT_TRUE(dialogs_.errors.empty());
  }
}

TEST_F(EditMenuWindowTest, SnippetKeysRestWhileAModalDialogIsOpen) {
  SetTextAndCursor(QStringLiteral("x"), 1);
  TAboutBox box(dialogs_, form_.get());
  box.open();
  QApplication::setActiveWindow(&box);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
  QTest::keyClick(&box, Qt::Key_1, Qt::ControlModifier);
  QTest::keyClick(&box, Qt::Key_H, Qt::ControlModifier);
  box.close();
  EXPECT_EQ(form_->Memo1->Text(), "x");
  EXPECT_FALSE(Edit().Finder().isVisible());

  // The snippets dialog is modal too: Ctrl+1 in it types nothing into the
  // transcript.
  Edit().SnippetsItem->trigger();
  SnippetsDialog* dialog = Edit().OpenSnippetsDialog();
  ASSERT_NE(dialog, nullptr);
  QApplication::setActiveWindow(dialog);
  ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
  QTest::keyClick(dialog->Fields[0], Qt::Key_1, Qt::ControlModifier);
  dialog->reject();
  EXPECT_EQ(form_->Memo1->Text(), "x");
  QApplication::setActiveWindow(form_.get());
  ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
  QTest::keyClick(form_->Memo1, Qt::Key_1, Qt::ControlModifier);
  EXPECT_EQ(form_->Memo1->Text(), "xSpeaker 1: ");
}

}  // namespace
}  // namespace mirelda
