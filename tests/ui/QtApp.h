#pragma once

#include <QApplication>

#include "ui/ProgramLook.h"

namespace mirelda::testing {

// One QApplication for the whole test executable, created on first use.
class QtApp {
 public:
  QtApp() {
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
