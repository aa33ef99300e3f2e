#include "ui/controls/ErrorBox.h"

#include <QApplication>
#include <QMessageBox>

namespace mirelda {

QString ErrorBoxText(const QString& message) {
  if (!message.isEmpty() && message.back().unicode() > u'.') return message + u'.';
  return message;
}

void ShowErrorBox(QWidget* parent, const QString& text) {
  QMessageBox box(QMessageBox::Critical, QApplication::applicationName(), text, QMessageBox::Ok, parent);
  // Messages carry file names and the media layer's texts: never markup.
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

}  // namespace mirelda
