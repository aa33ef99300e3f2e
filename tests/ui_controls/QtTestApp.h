#pragma once

#include <gtest/gtest.h>

#include <QApplication>

namespace mirelda::test {

// One QApplication for the whole test executable, made on first use, named
// as main() names the program.
inline void EnsureQtApp() {
  if (QApplication::instance() != nullptr) return;
  static int argc = 1;
  static char name[] = "ui_controls_tests";
  static char* argv[] = {name, nullptr};
  static QApplication* app = new QApplication(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Mirelda"));
  static_cast<void>(app);
}

// A fixture base whose widgets, as members, find the application made.
class QtTest : public ::testing::Test {
 protected:
  QtTest() { EnsureQtApp(); }
};

}  // namespace mirelda::test
