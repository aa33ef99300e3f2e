// What a screen reader reads of a label: its name, then its description. A
// label given a name of its own (the status bar's panels, the find window's
// result) hides its text unless the description carries it. Qt's
// accessibility bridge does not expose a label's text otherwise, so the
// walk of the running program cannot see this; here every window of the
// program is open at once and each label shown is checked.
#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QTextDocumentFragment>

#include <string>
#include <vector>

#include "tests/ui/EditWindowFixture.h"
#include "ui/Unit2.h"
#include "ui/controls/PanelStatusBar.h"

namespace mirelda {
namespace {

// The label's text as a sighted user reads it: without markup or the
// ampersand that marks its key.
QString ShownText(const QLabel& label) {
  QString text = label.text();
  if (Qt::mightBeRichText(text)) text = QTextDocumentFragment::fromHtml(text).toPlainText();
  return text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
}

// "window: text" for each label shown whose text a screen reader never reads.
std::vector<std::string> UnreadLabels() {
  std::vector<std::string> unread;
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (!window->isVisible()) continue;
    for (QLabel* label : window->findChildren<QLabel*>()) {
      const QString text = ShownText(*label).trimmed();
      if (label->window() != window || !label->isVisible() || text.isEmpty()) continue;
      QAccessibleInterface* read = QAccessible::queryAccessibleInterface(label);
      if (read == nullptr) continue;
      if (read->text(QAccessible::Name) == text || read->text(QAccessible::Description).contains(text)) continue;
      unread.push_back(window->windowTitle().toStdString() + ": " + text.toStdString());
    }
  }
  return unread;
}

QAction* ItemNamed(QWidget& window, const QString& text) {
  for (QAction* action : window.findChildren<QAction*>()) {
    if (action->text() == text) return action;
  }
  return nullptr;
}

class ReadAloudTest : public testing::EditWindowTest {};

TEST_F(ReadAloudTest, EveryLabelsTextIsReadInEveryWindow) {
  OpenSound();
  form_->Playback().PlayStop();
  form_->Timer1Timer();
  ASSERT_FALSE(form_->StatusBar1->PanelText(0).isEmpty()) << "the panels have something to say";

  // A search that finds nothing says so in the find window's result label.
  QTest::keyClick(form_->Memo1, Qt::Key_F, Qt::ControlModifier);
  Finder().FindField->setText(QStringLiteral("nowhere"));
  QTest::keyClick(Finder().FindField, Qt::Key_Return);
  for (const QString& item : {QStringLiteral("Snippets\u2026"), QStringLiteral("Sound\u2026"),
                              QStringLiteral("Video"), QStringLiteral("Foot pedal\u2026")}) {
    QAction* action = ItemNamed(*form_, item);
    ASSERT_NE(action, nullptr) << item.toStdString();
    action->trigger();
  }
  TAboutBox about(dialogs_, form_.get());
  about.show();
  QApplication::processEvents();

  const std::vector<std::string> unread = UnreadLabels();
  std::string listed;
  for (const std::string& label : unread) listed += "\n  " + label;
  EXPECT_TRUE(unread.empty()) << "labels whose text a screen reader does not read:" << listed;
}

}  // namespace
}  // namespace mirelda
