/*
 * Sends Ctrl+digit keys to the main window and checks the text they type into the text area,
 * whichever control receives the key. Snippets are set through the modal dialog, whose fields and
 * previews are counted from 0, so Ctrl+3 types field 2. A {time} in a snippet takes the player's
 * position, written in the format chosen in the Timestamps menu. NewRun then shows what OK kept
 * and what Cancel left alone.
 */
#include <QLabel>
#include <QLineEdit>

#include "tests/ui/EditWindowFixture.h"
#include "ui/controls/SpinEdit.h"
#include "ui/controls/TrackBar.h"
#include "ui/editor/SnippetsDialog.h"

namespace mirelda {
namespace {

class SnippetsWindowTest : public testing::EditWindowTest {
 protected:
  // Edits the snippets as the user would, in the dialog; OK keeps them.
  void EditSnippets(const std::vector<std::pair<int, QString>>& changes, QStringList* previews = nullptr) {
    Edit().SnippetsItem->trigger();
    SnippetsDialog* dialog = Edit().OpenSnippetsDialog();
    // A failed assertion returns from this helper only; the calling test runs on with the snippets
    // unchanged.
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->isModal());
    for (const auto& [index, text] : changes) dialog->Fields[index]->setText(text);
    // The previews are read after the new texts are set and before the dialog closes, so they
    // already show the changes.
    if (previews != nullptr) {
      for (const QLabel* preview : dialog->Previews) *previews << preview->text();
    }
    dialog->accept();
  }

  void ChooseFormat(const QString& pattern) {
    for (QAction* action : form_->TimestampsMenu->actions()) {
      if (action->text() == pattern) return action->trigger();
    }
    // Reached only when no item has that text, so a misspelt pattern fails here and not later as a
    // wrong time.
    ADD_FAILURE() << "no format " << pattern.toStdString();
  }
};

TEST_F(SnippetsWindowTest, CtrlDigitTypesTheDefaultsWhereverTheFocusIs) {
  SetTextAndCursor(QStringLiteral("Hi. "), 4);
  QTest::keyClick(form_->Memo1, Qt::Key_1, Qt::ControlModifier);
  form_->TrackBar1->setFocus();
  QTest::keyClick(form_->TrackBar1, Qt::Key_2, Qt::ControlModifier);
  form_->CSpinEdit2->setFocus();
  QTest::keyClick(form_->CSpinEdit2, Qt::Key_3, Qt::ControlModifier);  // empty: types nothing
  QTest::keyClick(form_->CSpinEdit2, Qt::Key_9, Qt::ControlModifier);
  EXPECT_EQ(form_->Memo1->Text(), "Hi. Speaker 1: Speaker 2: ");
  EXPECT_EQ(form_->CSpinEdit2->Text(), "1");
  EXPECT_TRUE(form_->Document().TextChanged());
  form_->Memo1->setFocus();
  QApplication::processEvents();
  QTest::keyClick(form_->Memo1, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_FALSE(form_->Memo1->Text().contains("Speaker 2")) << "undone as typing is";
}

TEST_F(SnippetsWindowTest, TheTimeIsWrittenInEachTimestampFormat) {
  OpenSound();
  form_->Playback().PlayStop();
  // 3'723'456 ms is 1 h + 2 min + 3 s + 456 ms. The tenths are cut, not rounded: 456 ms gives .4.
  player_.Advance(3'723'456);
  EditSnippets({{2, QStringLiteral("{time} Anna: ")}});
  struct Case {
    const char* format;
    const char* typed;
  };
  const Case cases[] = {
      {"[hh:mm:ss]", "[01:02:03] Anna: "},     {"(hh:mm:ss)", "(01:02:03) Anna: "},
      {"[hh:mm:ss.d]", "[01:02:03.4] Anna: "}, {"#hh:mm:ss-d#", "#01:02:03-4# Anna: "},
      {"hh:mm:ss", "01:02:03 Anna: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    ChooseFormat(QString::fromLatin1(c.format));
    SetTextAndCursor(QString(), 0);
    QTest::keyClick(form_->Memo1, Qt::Key_3, Qt::ControlModifier);
    EXPECT_EQ(form_->Memo1->Text(), c.typed);
    QStringList previews;
    // With no changes the dialog is opened just to read its previews; OK keeps the snippets as
    // they were.
    EditSnippets({}, &previews);
    EXPECT_EQ(previews[2], QStringLiteral("\u201C%1\u201D").arg(QString::fromLatin1(c.typed)));
  }
}

TEST_F(SnippetsWindowTest, TheDialogShowsAndKeepsTheSnippetsForTheNextRun) {
  QStringList previews;
  EditSnippets({{0, QString()}, {1, QStringLiteral("Q: ")}, {8, QStringLiteral("A {time}: ")}}, &previews);
  // An empty snippet has an empty preview, without the quotation marks.
  EXPECT_EQ(previews, QStringList({"", "\u201CQ: \u201D", "", "", "", "", "", "", "\u201CA : \u201D"}))
      << "no sound: the time is left out";

  NewRun();
  SetTextAndCursor(QString(), 0);
  for (const Qt::Key key : {Qt::Key_1, Qt::Key_2, Qt::Key_9}) QTest::keyClick(form_->Memo1, key, Qt::ControlModifier);
  // Ctrl+1 adds nothing because its snippet was emptied before the new run.
  EXPECT_EQ(form_->Memo1->Text(), "Q: A : ");

  // Cancel keeps what there was.
  Edit().SnippetsItem->trigger();
  Edit().OpenSnippetsDialog()->Fields[1]->setText(QStringLiteral("changed"));
  Edit().OpenSnippetsDialog()->reject();
  NewRun();
  EXPECT_EQ(Edit().Snippets()[1], "Q: ");
}

}  // namespace
}  // namespace mirelda
