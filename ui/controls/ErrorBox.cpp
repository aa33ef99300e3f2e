/*
 * Prepares and shows the modal error box. ShowErrorBox shows its text as given, so translation and
 * the closing full stop come from calling ErrorBoxText first.
 */
#include "ui/controls/ErrorBox.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QMessageBox>

#include "ui/MessageTexts.h"

namespace mirelda {

QString ErrorBoxText(const QString& message) {
  const QString text = TranslatedMessage(message);
  // A last letter such as 'e' (0x65) is above '.' (0x2E) and gets a full stop; '.' and '!' (0x21)
  // don't.
  if (!text.isEmpty() && text.back().unicode() > u'.') return text + u'.';
  return text;
}

void NameIcon(QMessageBox& box) {
  // Qt's internal name for the icon label; without a match, nothing is named.
  QLabel* icon = box.findChild<QLabel*>(QStringLiteral("qt_msgboxex_icon_label"));
  if (icon == nullptr) return;
  const auto name = [icon](const char* text) { icon->setAccessibleName(QCoreApplication::translate("ErrorBox", text)); };
  switch (box.icon()) {
    case QMessageBox::Critical: return name(QT_TRANSLATE_NOOP("ErrorBox", "Error"));
    case QMessageBox::Warning: return name(QT_TRANSLATE_NOOP("ErrorBox", "Warning"));
    case QMessageBox::Information: return name(QT_TRANSLATE_NOOP("ErrorBox", "Information"));
    case QMessageBox::Question: return name(QT_TRANSLATE_NOOP("ErrorBox", "Question"));
    case QMessageBox::NoIcon: return;
  }
}

void ShowErrorBox(QWidget* parent, const QString& text) {
  QMessageBox box(QMessageBox::Critical, QApplication::applicationName(), text, QMessageBox::Ok, parent);
  // Messages carry file names and the media layer's texts: never markup.
  box.setTextFormat(Qt::PlainText);
  // Done before exec, which returns only once the box is closed.
  NameIcon(box);
  box.exec();
}

}  // namespace mirelda
