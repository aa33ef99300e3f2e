#include "ui/ErrorGuard.h"

#include "ui/controls/ErrorBox.h"

namespace mirelda {

void ErrorGuard::Report(const QString& message) noexcept {
  try {
    dialogs_.ShowError(parent_, ErrorBoxText(message));
  } catch (...) {
    // Nothing sensible is left to do when the error box itself fails.
  }
}

}  // namespace mirelda
