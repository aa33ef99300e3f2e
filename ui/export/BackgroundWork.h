#pragma once

#include <atomic>
#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <thread>

#include <QObject>
#include <QPointer>
#include <QString>

#include "transcript/export/ExportProgress.h"

class QProgressDialog;
class QTimer;
class QWidget;

namespace mirelda {

// Long work on a thread of its own while the window goes on answering (the
// sound keeps cycling, keys and menus work, the window repaints). Work that
// takes longer than `showAfter` gets a progress dialog, modal to the
// window, whose Cancel stops the work at its next report of progress. No
// event loop of its own runs: the work's end is handed to `done` on the
// window's thread.
class BackgroundWork final : public QObject {
  Q_OBJECT

 public:
  static constexpr std::chrono::milliseconds kShowAfter{500};

  using Work = std::function<void(const ExportProgress& progress)>;
  // `finished` is false when the work was cancelled; `failure` is what the
  // work threw, if anything but the cancellation. It may deleteLater the
  // object, not delete it.
  using Done = std::function<void(bool finished, std::exception_ptr failure)>;

  // Starts `work`, which must touch no widget and own what it reads.
  BackgroundWork(QWidget* parent, const QString& label, Work work, Done done,
                 std::chrono::milliseconds showAfter = kShowAfter);
  // A window that goes while the work runs cancels it and waits for it to
  // stop, at its next report of progress; `done` is not called then.
  ~BackgroundWork() override;

  bool Running() const { return worker_.joinable(); }

 private:
  struct Shared;
  void Finish();

  std::shared_ptr<Shared> shared_;
  Done done_;
  QPointer<QProgressDialog> dialog_;
  QTimer* update_ = nullptr;
  std::thread worker_;
};

}  // namespace mirelda
