#include "ui/export/BackgroundWork.h"

#include <QEventLoop>
#include <QMetaObject>
#include <QProgressDialog>
#include <QTimer>

#include <atomic>
#include <exception>
#include <thread>

namespace mirelda {

namespace {

constexpr int kSteps = 1000;
constexpr int kUpdateMs = 50;

// Thrown from the work's progress report once Cancel was chosen.
class Cancelled final : public std::exception {
 public:
  const char* what() const noexcept override { return "cancelled"; }
};

// What the two threads share.
struct Shared {
  std::atomic<int> done{0};  // steps of kSteps
  std::atomic<bool> cancel{false};
  std::exception_ptr failure;  // written by the work's thread before it ends
};

}  // namespace

bool BackgroundWork::Run(QWidget* parent, const QString& label, const Work& work, std::chrono::milliseconds showAfter) {
  Shared shared;
  QEventLoop loop;
  QProgressDialog dialog(label, QStringLiteral("Cancel"), 0, kSteps, parent);
  dialog.setAccessibleName(QStringLiteral("Export progress"));
  dialog.setWindowModality(Qt::WindowModal);
  dialog.setAutoReset(false);
  dialog.setAutoClose(false);
  // The dialog shows itself once this long has passed since its value was
  // set to the start.
  dialog.setMinimumDuration(static_cast<int>(showAfter.count()));
  dialog.setValue(0);
  QObject::connect(&dialog, &QProgressDialog::canceled, &loop, [&] {
    shared.cancel = true;
    dialog.hide();
  });
  QTimer update;
  QObject::connect(&update, &QTimer::timeout, &dialog, [&] {
    if (dialog.isVisible()) dialog.setValue(shared.done.load());
  });
  update.start(kUpdateMs);

  const ExportProgress progress = [&shared](double fraction) {
    if (shared.cancel) throw Cancelled();
    shared.done = static_cast<int>(fraction * kSteps);
  };
  std::thread worker([&] {
    try {
      work(progress);
    } catch (...) {
      shared.failure = std::current_exception();
    }
    QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
  });
  loop.exec();
  worker.join();
  update.stop();

  if (shared.failure) {
    try {
      std::rethrow_exception(shared.failure);
    } catch (const Cancelled&) {
      return false;
    }
  }
  return true;
}

}  // namespace mirelda
