#pragma once

#include <QApplication>
#include <QTest>
#include <QWidget>

#include "tests/ui/SettingsSandbox.h"
#include "ui/ProgramLook.h"

namespace mirelda::testing {

// One QApplication for the whole test executable, created on first use,
// with the settings in a sandbox of the run's own.
class QtApp {
 public:
  QtApp() {
    static SettingsSandbox settings;
    if (QApplication::instance() == nullptr) {
      static int argc = 1;
      static char name[] = "mirelda-tests";
      static char* argv[] = {name, nullptr};
      static QApplication* app = new QApplication(argc, argv);
      QApplication::setApplicationName(QStringLiteral("Mirelda"));
      (void)app;
    }
  }
};

// Shows the window and makes it the active one, as the user's desktop would,
// so that its window-wide keys reach it; false if it never became active.
inline bool ShowActive(QWidget* window) {
  window->show();
  QApplication::setActiveWindow(window);
  return QTest::qWaitForWindowActive(window);
}

}  // namespace mirelda::testing
