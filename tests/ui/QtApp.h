#pragma once

#include <QApplication>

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

}  // namespace mirelda::testing
