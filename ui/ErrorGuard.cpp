#include "ui/ErrorGuard.h"

#include "ui/controls/ErrorBox.h"

namespace mirelda {
namespace {

// The error box is modal, but the timer ticks on under it, and a fault that
// lasts (a lost device) fails every tick. Errors that arrive while a box is
// open are dropped rather than stacked on top: the first one says what the
// user needs to know. One flag for every guard, since the About box has a
// guard of its own and all of them run on the one GUI thread.
bool errorBoxOpen = false;

class OpenBoxMark {
 public:
  OpenBoxMark() { errorBoxOpen = true; }
  ~OpenBoxMark() { errorBoxOpen = false; }
  OpenBoxMark(const OpenBoxMark&) = delete;
  OpenBoxMark& operator=(const OpenBoxMark&) = delete;
};

}  // namespace

void ErrorGuard::Report(const QString& message) noexcept {
  if (errorBoxOpen) return;
  const OpenBoxMark mark;
  try {
    dialogs_.ShowError(parent_, ErrorBoxText(message));
  } catch (...) {
    // Nothing sensible is left to do when the error box itself fails.
  }
}

}  // namespace mirelda
