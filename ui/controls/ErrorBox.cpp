#include "ui/controls/ErrorBox.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>

namespace mirelda {

QString ErrorBoxText(const QString& message) {
  if (!message.isEmpty() && message.back().unicode() > u'.') return message + u'.';
  return message;
}

void NameIcon(QMessageBox& box) {
  QLabel* icon = box.findChild<QLabel*>(QStringLiteral("qt_msgboxex_icon_label"));
  if (icon == nullptr) return;
  switch (box.icon()) {
    case QMessageBox::Critical: return icon->setAccessibleName(QStringLiteral("Error"));
    case QMessageBox::Warning: return icon->setAccessibleName(QStringLiteral("Warning"));
    case QMessageBox::Information: return icon->setAccessibleName(QStringLiteral("Information"));
    case QMessageBox::Question: return icon->setAccessibleName(QStringLiteral("Question"));
    case QMessageBox::NoIcon: return;
  }
}

void ShowErrorBox(QWidget* parent, const QString& text) {
  QMessageBox box(QMessageBox::Critical, QApplication::applicationName(), text, QMessageBox::Ok, parent);
  // Messages carry file names and the media layer's texts: never markup.
  box.setTextFormat(Qt::PlainText);
  NameIcon(box);
  box.exec();
}

}  // namespace mirelda
