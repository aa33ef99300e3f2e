#include <QAccessible>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTabBar>
#include <QTextBlock>
#include <QTextDocument>

#include "tests/ui/EditWindowFixture.h"

namespace mirelda {
namespace {

// Three lines, the first two longer than the text area holds in one piece:
// the first is broken at the space between "Anna" and "Smith", the second,
// which has no space, inside "Anna" itself ("An" | "na").
QString LongLinesText() {
  QString words;
  for (int i = 0; i < 4997; ++i) words += QStringLiteral("w ");
  const QString first = words + QStringLiteral("Anna Smith and more");
  const QString second = QString(9998, u'-') + QStringLiteral("Anna") + QString(100, u'-');
  return first + u'\n' + second + QStringLiteral("\nanna smith\n");
}

class FindWindowTest : public testing::EditWindowTest {
 protected:
  void Search(const QString& needle, bool matchCase, bool wholeWords) {
    Finder().FindField->setText(needle);
    Finder().MatchCase->setChecked(matchCase);
    Finder().WholeWords->setChecked(wholeWords);
  }

  // The match selected: its text as copied, and the line of the text area
  // (a piece of a long line counts as one) where it starts.
  QString Selected() {
    const int block = form_->Memo1->document()->findBlock(form_->Memo1->textCursor().selectionStart()).blockNumber();
    return SelectionAsCopied() + QStringLiteral(" @%1").arg(block);
  }
};

TEST_F(FindWindowTest, OpensOnTheFindOrTheReplacePage) {
  QTest::keyClick(form_->Memo1, Qt::Key_F, Qt::ControlModifier);
  ASSERT_TRUE(Finder().isVisible());
  EXPECT_FALSE(Finder().isModal());
  EXPECT_EQ(Finder().CurrentPage(), FindWindow::Page::Find);
  EXPECT_FALSE(Finder().ReplaceAllButton->isVisible());
  QTest::keyClick(Finder().FindField, Qt::Key_H, Qt::ControlModifier);
  EXPECT_EQ(Finder().CurrentPage(), FindWindow::Page::Replace);
  EXPECT_TRUE(Finder().ReplaceAllButton->isVisible());
  for (QWidget* control : Finder().findChildren<QWidget*>()) {
    if (control->focusPolicy() != Qt::NoFocus && control->isVisible()) {
      EXPECT_FALSE(control->accessibleName().isEmpty()) << control->metaObject()->className();
    }
  }
  // A screen reader names the window by its title, as it changes with the page.
  EXPECT_EQ(QAccessible::queryAccessibleInterface(&Finder())->text(QAccessible::Name), "Replace");
}

// Steps through the matches with each option, across both kinds of break.
TEST_F(FindWindowTest, FindsWithEachOptionAcrossTheBreaksOfLongLines) {
  SetTextAndCursor(LongLinesText(), 0);
  ASSERT_EQ(form_->Memo1->document()->blockCount(), 6) << "each long line held in two pieces";
  struct Case {
    const char* name;
    const char* needle;
    bool matchCase;
    bool wholeWords;
    bool forward;
    QStringList steps;  // what each Find next (or previous) selects
  };
  const Case cases[] = {
      {"AnyCase", "anna smith", false, false, true, {"Anna Smith @0", "anna smith @4", "Anna Smith @0"}},
      {"MatchCase", "anna smith", true, false, true, {"anna smith @4", "anna smith @4"}},
      {"WholeWords", "anna", false, true, true, {"Anna @0", "Anna @2", "anna @4"}},
      {"WholeWordsMatchCase", "Anna", true, true, true, {"Anna @0", "Anna @2", "Anna @0"}},
      {"PartOfAWord", "nna-", false, false, true, {"nna- @2", "nna- @2"}},
      {"Backward", "anna", false, false, false, {"anna @4", "Anna @2", "Anna @0", "anna @4"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetTextAndCursor(LongLinesText(), 0);
    Search(QString::fromUtf8(c.needle), c.matchCase, c.wholeWords);
    if (!c.forward) form_->Memo1->moveCursor(QTextCursor::End);
    QStringList steps;
    for (int i = 0; i < c.steps.size(); ++i) {
      (c.forward ? Finder().FindNextButton : Finder().FindPreviousButton)->click();
      steps << Selected();
    }
    EXPECT_EQ(steps, c.steps);
  }
  EXPECT_EQ(form_->Memo1->Text(), LongLinesText()) << "finding changes nothing";
}

TEST_F(FindWindowTest, ReplaceAllAcrossBreaksIsOneStepOfUndo) {
  SetTextAndCursor(LongLinesText(), 0);
  Search(QStringLiteral("anna"), false, false);
  Finder().ReplaceField->setText(QStringLiteral("Bo"));
  Finder().ReplaceAllButton->click();
  QString expected = LongLinesText();
  expected.replace(QStringLiteral("anna"), QStringLiteral("Bo"), Qt::CaseInsensitive);
  EXPECT_EQ(form_->Memo1->Text(), expected);
  EXPECT_EQ(Finder().Said(), "3 replaced");
  // A screen reader reads the result, not only the label's name.
  EXPECT_EQ(Finder().Status->accessibleDescription(), "3 replaced");
  EXPECT_EQ(Finder().Status->accessibleName(), "Search result");
  EXPECT_TRUE(form_->Document().TextChanged());

  QTest::keyClick(form_->Memo1, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(form_->Memo1->Text(), LongLinesText());
  EXPECT_EQ(form_->Memo1->document()->blockCount(), 6) << "the long lines held in pieces again";
  EXPECT_FALSE(form_->Memo1->document()->isUndoAvailable()) << "one step took it all back";
  QTest::keyClick(form_->Memo1, Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(form_->Memo1->Text(), expected);
}

// Replace replaces the match selected, then selects the next; a selection
// that is no match is only passed over.
TEST_F(FindWindowTest, ReplaceTakesOneMatchAtATime) {
  SetTextAndCursor(QStringLiteral("Bob: hi.\nbob: yes.\nBOB: no."), 0);
  Search(QStringLiteral("bob"), false, true);
  Finder().ReplaceField->setText(QStringLiteral("Anna"));
  Finder().ReplaceButton->click();
  EXPECT_EQ(form_->Memo1->Text(), "Bob: hi.\nbob: yes.\nBOB: no.") << "first only found";
  Finder().ReplaceButton->click();
  Finder().ReplaceButton->click();
  EXPECT_EQ(form_->Memo1->Text(), "Anna: hi.\nAnna: yes.\nBOB: no.");
  EXPECT_EQ(SelectionAsCopied(), "BOB");
  QTest::keyClick(form_->Memo1, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(form_->Memo1->Text(), "Anna: hi.\nbob: yes.\nBOB: no.") << "each Replace a step of its own";
}

TEST_F(FindWindowTest, SaysInTheWindowWhenItWrapsOrFindsNothing) {
  SetTextAndCursor(QStringLiteral("one two one"), 5);
  Search(QStringLiteral("one"), false, false);
  struct Step {
    QPushButton* button;
    int selected;
    const char* said;
  };
  FindWindow& f = Finder();
  const Step steps[] = {
      {f.FindNextButton, 8, ""},
      {f.FindNextButton, 0, "Passed the end; went on from the start"},
      {f.FindPreviousButton, 8, "Passed the start; went on from the end"},
  };
  for (const Step& step : steps) {
    step.button->click();
    EXPECT_EQ(form_->Memo1->textCursor().selectionStart(), step.selected);
    EXPECT_EQ(f.Said(), step.said);
  }
  Search(QStringLiteral("three"), false, false);
  f.FindNextButton->click();
  EXPECT_EQ(f.Said(), QStringLiteral("\u201Cthree\u201D not found"));
  f.ReplaceAllButton->click();
  EXPECT_EQ(f.Said(), QStringLiteral("\u201Cthree\u201D not found"));
  EXPECT_TRUE(dialogs_.errors.empty());
  for (QWidget* window : QApplication::topLevelWidgets()) {
    EXPECT_FALSE(window->isVisible() && qobject_cast<QMessageBox*>(window)) << "no box";
  }
}

// The user searches while the sound plays: the transport keys, the
// snippets and Ctrl+G work in the find window.
TEST_F(FindWindowTest, KeysKeepWorkingWhileItIsActive) {
  OpenSound();
  SetTextAndCursor(QStringLiteral("Anna said. Anna said."), 0);
  QTest::keyClick(form_->Memo1, Qt::Key_F, Qt::ControlModifier);
  QApplication::setActiveWindow(&Finder());
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Finder()));
  QTest::keyClicks(Finder().FindField, QStringLiteral("said"));
  QApplication::processEvents();
  QTest::keyClick(Finder().FindField, Qt::Key_F7);
  EXPECT_EQ(form_->Button3->text(), "Stop");
  QTest::keyClick(Finder().FindField, Qt::Key_G, Qt::ControlModifier);
  QTest::keyClick(Finder().FindField, Qt::Key_G, Qt::ControlModifier);
  EXPECT_EQ(form_->Memo1->textCursor().selectionStart(), 16);
  QTest::keyClick(Finder().FindField, Qt::Key_2, Qt::ControlModifier);
  EXPECT_EQ(form_->Memo1->Text(), "Anna said. Anna Speaker 2: .");
  EXPECT_EQ(Finder().FindText(), "said");
  EXPECT_TRUE(dialogs_.errors.empty());
}

}  // namespace
}  // namespace mirelda
