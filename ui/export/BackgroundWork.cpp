#include "ui/export/BackgroundWork.h"

#include <QMetaObject>
#include <QProgressDialog>
#include <QTimer>

namespace mirelda {

namespace {

constexpr int kSteps = 1000;
constexpr int kUpdateMs = 50;

// Thrown from the work's progress report once Cancel was chosen.
class Cancelled final : public std::exception {
 public:
  const char* what() const noexcept override { return "cancelled"; }
};

}  // namespace

// What the two threads share; the work's thread keeps it alive to its end.
struct BackgroundWork::Shared {
  std::atomic<int> done{0};  // steps of kSteps
  std::atomic<bool> cancel{false};
  std::exception_ptr failure;  // written by the work's thread before it ends
  bool cancelled = false;      // likewise
};

BackgroundWork::BackgroundWork(QWidget* parent, const QString& label, Work work, Done done,
                               std::chrono::milliseconds showAfter)
    : QObject(parent), shared_(std::make_shared<Shared>()), done_(std::move(done)) {
  dialog_ = new QProgressDialog(label, tr("Cancel"), 0, kSteps, parent);
  dialog_->setAccessibleName(tr("Export progress"));
  dialog_->setWindowModality(Qt::WindowModal);
  dialog_->setAutoReset(false);
  dialog_->setAutoClose(false);
  // The dialog shows itself once this long has passed since its value was
  // set to the start.
  dialog_->setMinimumDuration(static_cast<int>(showAfter.count()));
  dialog_->setValue(0);
  connect(dialog_, &QProgressDialog::canceled, this, [this] {
    shared_->cancel = true;
    dialog_->hide();
  });
  update_ = new QTimer(this);
  connect(update_, &QTimer::timeout, this, [this] {
    if (dialog_->isVisible()) dialog_->setValue(shared_->done.load());
  });
  update_->start(kUpdateMs);

  worker_ = std::thread([shared = shared_, work = std::move(work), self = this] {
    const ExportProgress progress = [&shared](double fraction) {
      if (shared->cancel) throw Cancelled();
      shared->done = static_cast<int>(fraction * kSteps);
    };
    try {
      work(progress);
    } catch (const Cancelled&) {
      shared->cancelled = true;
    } catch (...) {
      shared->failure = std::current_exception();
    }
    // The object outlives this thread (its destructor waits for it); a call
    // still queued when it goes is dropped with it.
    QMetaObject::invokeMethod(self, [self] { self->Finish(); }, Qt::QueuedConnection);
  });
}

BackgroundWork::~BackgroundWork() {
  shared_->cancel = true;
  if (worker_.joinable()) worker_.join();
  delete dialog_;
}

void BackgroundWork::Finish() {
  if (!worker_.joinable()) return;
  worker_.join();
  update_->stop();
  if (dialog_) dialog_->hide();
  if (done_) done_(!shared_->cancelled, shared_->failure);
}

}  // namespace mirelda
