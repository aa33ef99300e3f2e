#pragma once

#include <exception>
#include <utility>

#include <QString>

#include "ui/Dialogs.h"

namespace mirelda {

// The program's one central error handler. Every entry point from Qt (menu
// command, button, slider, text change, timer tick, link click) runs its work
// through Run, so no exception ever unwinds through Qt's frames: the message
// is shown in the error box and the program carries on.
class ErrorGuard {
 public:
  ErrorGuard(Dialogs& dialogs, QWidget* parent) : dialogs_(dialogs), parent_(parent) {}

  template <class Work>
  void Run(Work&& work) noexcept {
    try {
      std::forward<Work>(work)();
    } catch (const std::exception& e) {
      Report(QString::fromUtf8(e.what()));
    } catch (...) {
      Report(QString());
    }
  }

  // Shows `message` in the error box, unless a box is open already; never
  // throws.
  void Report(const QString& message) noexcept;

 private:
  Dialogs& dialogs_;
  QWidget* parent_;
};

}  // namespace mirelda
