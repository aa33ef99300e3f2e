#pragma once

#include <chrono>
#include <functional>

#include <QString>

#include "transcript/export/ExportProgress.h"

class QWidget;

namespace mirelda {

// Runs long work on a thread of its own while the window goes on answering
// (the sound keeps cycling, the window repaints). Work that takes longer
// than `showAfter` gets a progress dialog, modal to the window, whose Cancel
// stops the work at its next report of progress.
class BackgroundWork {
 public:
  static constexpr std::chrono::milliseconds kShowAfter{500};

  using Work = std::function<void(const ExportProgress& progress)>;

  // Returns true when the work ran to its end, false when it was cancelled.
  // An exception the work threw is thrown again here, on the caller's
  // thread. `work` must touch no widget.
  static bool Run(QWidget* parent, const QString& label, const Work& work,
                  std::chrono::milliseconds showAfter = kShowAfter);
};

}  // namespace mirelda
