// The anchor for the start-up benchmark: a bare Qt window of Mirelda's size
// with a menu, a status bar and a text area, and nothing else. Built twice:
// alone, and loading every library Mirelda loads (titled apart).

#ifndef BARE_WINDOW_TITLE
#define BARE_WINDOW_TITLE "Bare window"
#endif

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStatusBar>

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QMainWindow window;
  window.setWindowTitle(QStringLiteral(BARE_WINDOW_TITLE));
  window.menuBar()->addMenu(QStringLiteral("File"))->addAction(QStringLiteral("Exit"));
  window.setCentralWidget(new QPlainTextEdit);
  window.statusBar()->showMessage(QStringLiteral("Ready"));
  window.resize(883, 646);
  window.show();
  return QApplication::exec();
}
