// Mirelda: play a recording in short repeated fragments while you type.

#include <cstdio>
#include <exception>

#include <QApplication>
#include <QDir>
#include <QTimer>

#include "player/GstAudioPlayer.h"
#include "player/GstPauseAnalysis.h"
#include "session/Session.h"
#include "ui/CommandLine.h"
#include "ui/OpenFiles.h"
#include "ui/ProgramLook.h"
#include "ui/QtDialogs.h"
#include "ui/Translations.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/controls/ErrorBox.h"

namespace {

QStringList ArgumentsOf(int argc, char* argv[]) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  return arguments;
}

int RunMirelda(const QStringList& files) {
  mirelda::ReadTranscriptAhead(files);
  // Made before the window and gone after it, which uses them all.
  mirelda::GstAudioPlayer player;
  mirelda::GstPauseAnalysis pauseAnalysis;
  mirelda::QtDialogs dialogs;
  mirelda::AboutBoxOnDemand aboutBox(dialogs);
  mirelda::Session session(player, pauseAnalysis);
  mirelda::TForm1 form({session, player, dialogs, aboutBox});
  form.show();
  // Looking for pedals among the devices is nothing the first screen needs.
  // They are read directly, so they work while another program has the focus.
  QTimer::singleShot(0, &form, [&form, &session] { form.Guard().Run([&session] { session.Pedals().Start(); }); });
  // Once the loop runs, so the window is up before any error box.
  if (!files.isEmpty()) QTimer::singleShot(0, &form, [&form, files] { mirelda::OpenFiles(form, files); });
  return QApplication::exec() == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char* argv[]) {
  // Read before QApplication exists, which would need a display even for
  // --help or --version.
  const mirelda::CommandLine line = mirelda::ParseCommandLine(ArgumentsOf(argc, argv), QDir::currentPath());
  if (line.exitCode) {
    std::fputs(line.standardOutput.toLocal8Bit().constData(), stdout);
    std::fputs(line.standardError.toLocal8Bit().constData(), stderr);
    return *line.exitCode;
  }

  QApplication app(argc, argv);
  // The title of error boxes and of the task-bar button.
  QApplication::setApplicationName(QStringLiteral("Mirelda"));
  QApplication::setDesktopFileName(QStringLiteral("mirelda"));
  QApplication::setWindowIcon(mirelda::ProgramIcon());
  QApplication::setFont(mirelda::ProgramFont());
  mirelda::InstallTranslations();
  try {
    return RunMirelda(line.files);
  } catch (const std::exception& e) {
    mirelda::ShowErrorBox(nullptr, mirelda::ErrorBoxText(QString::fromUtf8(e.what())));
  } catch (...) {
    mirelda::ShowErrorBox(nullptr, QString());
  }
  return 1;
}
