/*
 * Runs the program's Qt dialogs for real and answers them from code. A modal call does not return
 * until its dialog closes, so each test first hands AnswerNextModal a function that will receive
 * the dialog, and only then makes the call. That function copies what the dialog shows into the
 * test's locals and closes it as a user might; the expectations on those copies and on the
 * returned answer follow once the call is back.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "tests/ui_controls/ModalScript.h"
#include "tests/ui_controls/QtTestApp.h"
#include "ui/QtDialogs.h"
#include "ui/controls/ErrorBox.h"

namespace mirelda {
namespace {

// The rule goes by the last character's code compared with that of the full stop, 0x2E. A slash
// (0x2F), a digit, a colon or a letter lies above it and gains a stop; a space, '!', ')', ',' and
// '-' lie below it and gain none. A message already ending in a stop, or an empty one, stays as it
// is.
TEST(ErrorBoxText, AddsAFullStopAfterCharactersAboveIt) {
  const std::pair<QString, QString> cases[] = {
      {"x", "x."},   {"x.", "x."}, {"x!", "x!"},     {"x)", "x)"},          {"x-", "x-"},
      {"x,", "x,"},  {"", ""},     {"x/", "x/."},    {"x9", "x9."},         {QString::fromUtf8("é"), QString::fromUtf8("é.")},
      {"x ", "x "},  {"x:", "x:."},
  };
  for (const auto& [message, shown] : cases) EXPECT_EQ(ErrorBoxText(message), shown) << message.toStdString();
}

class DialogsTest : public test::QtTest {
 protected:
  QtDialogs dialogs_;
};

TEST_F(DialogsTest, ErrorBoxIsAStopBoxTitledWithTheProgramsName) {
  QString title, text;
  // The icon and the text format start at values other than the expected ones, so the checks fail
  // if the answering function never ran.
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QMessageBox::StandardButtons buttons;
  Qt::TextFormat format = Qt::AutoText;
  test::AnswerNextModal([&](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    ASSERT_NE(box, nullptr);
    title = box->windowTitle();
    text = box->text();
    icon = box->icon();
    buttons = box->standardButtons();
    format = box->textFormat();
    // Closes the box, which lets the ShowError call below return.
    QTest::keyClick(box, Qt::Key_Return);
  });
  dialogs_.ShowError(nullptr, QStringLiteral("Cannot open file /tmp/<b>x</b>.txt."));
  EXPECT_EQ(title, "Mirelda");
  EXPECT_EQ(text, "Cannot open file /tmp/<b>x</b>.txt.");
  EXPECT_EQ(icon, QMessageBox::Critical);
  EXPECT_EQ(buttons, QMessageBox::Ok);
  EXPECT_EQ(format, Qt::PlainText) << "a file name is never markup";
}

TEST_F(DialogsTest, SavePromptAnswers) {
  struct Case {
    const char* name;
    // Each case closes the box in its own way. Return pressed without choosing a button shows that
    // Yes is the default, and both Escape and closing the window must count as Cancel, not as No.
    std::function<void(QMessageBox*)> answer;
    SaveAnswer expected;
  };
  const Case cases[] = {
      {"EnterTakesYes", [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Return); }, SaveAnswer::Yes},
      {"No", [](QMessageBox* box) { box->button(QMessageBox::No)->click(); }, SaveAnswer::No},
      {"Escape", [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); }, SaveAnswer::Cancel},
      {"CloseButton", [](QMessageBox* box) { box->close(); }, SaveAnswer::Cancel},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::Critical;
    test::AnswerNextModal([&](QWidget* modal) {
      auto* box = qobject_cast<QMessageBox*>(modal);
      ASSERT_NE(box, nullptr);
      title = box->windowTitle();
      text = box->text();
      icon = box->icon();
      // Comes last because the answer closes the box; what it shows has to be read before that.
      c.answer(box);
    });
    EXPECT_EQ(dialogs_.AskSaveBeforeContinue(nullptr), c.expected);
    EXPECT_EQ(title, "Text not saved!");
    EXPECT_EQ(text, "Save before continue?");
    EXPECT_EQ(icon, QMessageBox::NoIcon);
  }
}

TEST_F(DialogsTest, RecordingStartShowsTheCurrentTimeAndGivesWhatWasTyped) {
  struct Case {
    const char* name;
    std::function<void(QInputDialog*)> answer;
    // Empty when the dialog was cancelled, which keeps a cancel distinct from any text, even an
    // empty one.
    std::optional<QString> expected;
  };
  const Case cases[] = {
      {"Typed",
       [](QInputDialog* dialog) {
         dialog->setTextValue(QStringLiteral("01:30:00"));
         QTest::keyClick(dialog, Qt::Key_Return);
       },
       QStringLiteral("01:30:00")},
      {"Escape", [](QInputDialog* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); }, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QString title, shown;
    test::AnswerNextModal([&](QWidget* modal) {
      auto* dialog = qobject_cast<QInputDialog*>(modal);
      ASSERT_NE(dialog, nullptr);
      title = dialog->windowTitle();
      shown = dialog->textValue();
      c.answer(dialog);
    });
    // The time passed in must appear in the input box, while the result is the typed text,
    // returned as a string and not interpreted.
    EXPECT_EQ(dialogs_.AskRecordingStart(nullptr, QStringLiteral("00:00:10")), c.expected);
    EXPECT_EQ(title, "Time of recording start");
    EXPECT_EQ(shown, "00:00:10");
  }
}

// Types `path` into the name box of the file dialog that comes up and
// accepts it, as a user would.
void TypeInNextFileDialog(const QString& path) {
  // The path is captured by value because this helper returns before the dialog comes up and the
  // function runs.
  test::AnswerNextModal([path](QWidget* modal) {
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    ASSERT_NE(dialog, nullptr);
    // This is the object name of the name box in Qt's own file dialog; a native platform dialog
    // has no such child widget.
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(name, nullptr);
    name->setText(path);
    // QFileDialog makes accept() protected, but it is public in QDialog; the call through the base
    // is virtual and still reaches QFileDialog's version.
    static_cast<QDialog*>(dialog)->accept();  // QFileDialog::accept checks the name
  });
}

TEST_F(DialogsTest, OpenAcceptsANameThatDoesNotExist) {
  QTemporaryDir dir;
  const QString missing = dir.filePath(QStringLiteral("missing.wav"));
  TypeInNextFileDialog(missing);
  EXPECT_EQ(dialogs_.GetOpenFileName(nullptr, QString()), missing);
}

TEST_F(DialogsTest, SaveTakesAnExistingFileWithoutAskingOrAddingAnExtension) {
  QTemporaryDir dir;
  // The name has no extension while the proposed other.txt has one, so an extension added from the
  // proposal would show up as notes.txt.
  const QString existing = dir.filePath(QStringLiteral("notes"));
  QFile file(existing);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  TypeInNextFileDialog(existing);
  EXPECT_EQ(dialogs_.GetSaveFileName(nullptr, dir.filePath(QStringLiteral("other.txt"))), existing);
}

TEST_F(DialogsTest, FileDialogStartsInTheFolderGivenOrShowsTheFileGiven) {
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("talk.wav"));
  // A folder opens with an empty name box; a file path opens its parent folder with the file's
  // name filled in. The file need not exist: talk.wav is never created here.
  const std::pair<QString, QString> cases[] = {{dir.path(), QString()}, {file, QStringLiteral("talk.wav")}};
  for (const auto& [initial, shownName] : cases) {
    SCOPED_TRACE(initial.toStdString());
    QString folder, name;
    // Capturing the locals by reference works because the function runs inside the GetOpenFileName
    // call below, while they are still alive.
    test::AnswerNextModal([&](QWidget* modal) {
      auto* dialog = qobject_cast<QFileDialog*>(modal);
      ASSERT_NE(dialog, nullptr);
      folder = dialog->directory().absolutePath();
      name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
      dialog->reject();
    });
    EXPECT_EQ(dialogs_.GetOpenFileName(nullptr, initial), std::nullopt);
    EXPECT_EQ(folder, dir.path());
    EXPECT_EQ(name, shownName);
  }
}

TEST_F(DialogsTest, CancelledFileDialogGivesNothing) {
  // QDialog is enough here, since rejecting needs nothing specific to a file dialog.
  test::AnswerNextModal([](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
  EXPECT_EQ(dialogs_.GetSaveFileName(nullptr, QString()), std::nullopt);
}

}  // namespace
}  // namespace mirelda
