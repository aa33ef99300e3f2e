// Mirelda: play a recording in short repeated fragments while you type.

#include <exception>

#include <QApplication>

#include "player/GstAudioPlayer.h"
#include "ui/ProgramLook.h"
#include "ui/QtDialogs.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/controls/ErrorBox.h"

namespace {

int RunMirelda() {
  mirelda::GstAudioPlayer player;
  mirelda::QtDialogs dialogs;
  mirelda::TForm1 form(player, dialogs);
  mirelda::TAboutBox aboutBox(dialogs, &form);
  form.SetAboutBox(&aboutBox);
  form.show();
  return QApplication::exec() == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  // The title of error boxes and of the task-bar button.
  QApplication::setApplicationName(QStringLiteral("Mirelda"));
  QApplication::setDesktopFileName(QStringLiteral("mirelda"));
  QApplication::setWindowIcon(mirelda::ProgramIcon());
  QApplication::setFont(mirelda::ProgramFont());
  try {
    return RunMirelda();
  } catch (const std::exception& e) {
    mirelda::ShowErrorBox(nullptr, mirelda::ErrorBoxText(QString::fromUtf8(e.what())));
  } catch (...) {
    mirelda::ShowErrorBox(nullptr, QString());
  }
  return 1;
}
