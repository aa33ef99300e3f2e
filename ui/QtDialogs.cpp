#include "ui/QtDialogs.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>

#include "ui/controls/ErrorBox.h"

namespace mirelda {

std::optional<QString> QtDialogs::GetOpenFileName(QWidget* parent, const QString& initial) {
  const QString path = QFileDialog::getOpenFileName(parent, QString(), initial);
  if (path.isEmpty()) return std::nullopt;
  return path;
}

std::optional<QString> QtDialogs::GetSaveFileName(QWidget* parent, const QString& initial) {
  const QString path = QFileDialog::getSaveFileName(parent, QString(), initial, QString(), nullptr,
                                                    QFileDialog::DontConfirmOverwrite);
  if (path.isEmpty()) return std::nullopt;
  return path;
}

SaveAnswer QtDialogs::AskSaveBeforeContinue(QWidget* parent) {
  QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Text not saved!"), QStringLiteral("Save before continue?"),
                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, parent);
  box.setDefaultButton(QMessageBox::Yes);
  box.setEscapeButton(QMessageBox::Cancel);
  switch (box.exec()) {
    case QMessageBox::Yes: return SaveAnswer::Yes;
    case QMessageBox::No: return SaveAnswer::No;
    default: return SaveAnswer::Cancel;
  }
}

void QtDialogs::ShowError(QWidget* parent, const QString& text) { ShowErrorBox(parent, text); }

void QtDialogs::OpenUrl(const QUrl& url) { QDesktopServices::openUrl(url); }

}  // namespace mirelda
