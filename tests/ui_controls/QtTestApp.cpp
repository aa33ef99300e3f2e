#include "tests/ui_controls/QtTestApp.h"

#include <memory>

#include <QApplication>

#include "tests/ui/SettingsSandbox.h"

namespace mirelda::test {

namespace {

std::unique_ptr<QApplication>& App() {
  static std::unique_ptr<QApplication> app;
  return app;
}

// Deleting the application while main() still runs lets Qt release what it
// holds (the font database among it), so the leak checker sees a clean exit.
class QtAppEnvironment : public ::testing::Environment {
 public:
  void TearDown() override { App().reset(); }
};

[[maybe_unused]] ::testing::Environment* const kQtAppEnvironment =
    ::testing::AddGlobalTestEnvironment(new QtAppEnvironment);

}  // namespace

void EnsureQtApp() {
  // Qt's file dialog keeps its state in the user's settings.
  static mirelda::testing::SettingsSandbox settings;
  if (App()) return;
  static int argc = 1;
  static char name[] = "ui_controls_tests";
  static char* argv[] = {name, nullptr};
  App() = std::make_unique<QApplication>(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Mirelda"));
}

}  // namespace mirelda::test
