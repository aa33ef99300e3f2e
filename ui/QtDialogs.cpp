#include "ui/QtDialogs.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>

#include "ui/controls/ErrorBox.h"

namespace mirelda {

namespace {

// Qt's own file dialog, not the desktop's: the portal and GTK dialogs insist
// that an opened file exists and ask before replacing a saved one, and this
// program's dialogs do neither. No filter, default suffix or title of our
// own; the dialog shows its standard "Open" or "Save As" title.
std::optional<QString> RunFileDialog(QWidget* parent, const QString& initial, QFileDialog::AcceptMode mode) {
  QFileDialog dialog(parent);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(mode);
  dialog.setFileMode(QFileDialog::AnyFile);
  if (mode == QFileDialog::AcceptSave) dialog.setOption(QFileDialog::DontConfirmOverwrite);
  const QFileInfo start(initial);
  if (start.isDir()) {
    dialog.setDirectory(initial);
  } else if (!initial.isEmpty()) {
    dialog.setDirectory(start.absolutePath());
    dialog.selectFile(initial);
  }
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QStringList chosen = dialog.selectedFiles();
  if (chosen.isEmpty() || chosen.first().isEmpty()) return std::nullopt;
  return chosen.first();
}

}  // namespace

std::optional<QString> QtDialogs::GetOpenFileName(QWidget* parent, const QString& initial) {
  return RunFileDialog(parent, initial, QFileDialog::AcceptOpen);
}

std::optional<QString> QtDialogs::GetSaveFileName(QWidget* parent, const QString& initial) {
  return RunFileDialog(parent, initial, QFileDialog::AcceptSave);
}

std::optional<QString> QtDialogs::AskRecordingStart(QWidget* parent, const QString& current) {
  QInputDialog dialog(parent);
  dialog.setInputMode(QInputDialog::TextInput);
  dialog.setWindowTitle(QCoreApplication::translate("QtDialogs", "Time of recording start"));
  dialog.setLabelText(
      QCoreApplication::translate("QtDialogs", "The time on the recording's own clock where it starts (hh:mm:ss):"));
  dialog.setTextValue(current);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.textValue();
}

SaveAnswer QtDialogs::AskSaveBeforeContinue(QWidget* parent) {
  QMessageBox box(QMessageBox::NoIcon, QCoreApplication::translate("QtDialogs", "Text not saved!"),
                  QCoreApplication::translate("QtDialogs", "Save before continue?"),
                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, parent);
  box.setTextFormat(Qt::PlainText);
  box.setDefaultButton(QMessageBox::Yes);
  // Esc and the title bar's close button both give the escape button.
  box.setEscapeButton(QMessageBox::Cancel);
  switch (box.exec()) {
    case QMessageBox::Yes: return SaveAnswer::Yes;
    case QMessageBox::No: return SaveAnswer::No;
    default: return SaveAnswer::Cancel;
  }
}

void QtDialogs::ShowError(QWidget* parent, const QString& text) { ShowErrorBox(parent, text); }

// A missing browser is no failure of the program's own.
void QtDialogs::OpenUrl(const QUrl& url) { static_cast<void>(QDesktopServices::openUrl(url)); }

void QtDialogs::ShowNote(QWidget* parent, const QString& text) {
  QMessageBox box(QMessageBox::Information, QApplication::applicationName(), text, QMessageBox::Ok, parent);
  box.setTextFormat(Qt::PlainText);
  NameIcon(box);
  box.exec();
}

}  // namespace mirelda
