#include "session/RecoveryCopies.h"

#include <ctime>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QTimer>

#include "session/PrivateFolder.h"

namespace mirelda {

namespace {

// Quiet unless QT_LOGGING_RULES asks; the user is told once by CopiesFailing.
Q_LOGGING_CATEGORY(RecoveryLog, "mirelda.recovery", QtWarningMsg)

using SteadyClock = std::chrono::steady_clock;

std::chrono::microseconds Since(SteadyClock::time_point start) {
  return std::chrono::duration_cast<std::chrono::microseconds>(SteadyClock::now() - start);
}

std::string StartStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return RecoveryStamp(local);
}

void RemoveFiles(const QDir& folder, const std::set<QString>& names) {
  for (const QString& name : names) QFile::remove(folder.filePath(name));
}

}  // namespace

RecoveryCopies::RecoveryCopies(const TranscriptDocument& document, TextSource text, QObject* parent)
    : QObject(parent),
      document_(document),
      text_(std::move(text)),
      folder_(DefaultFolder()),
      stamp_(StartStamp()),
      schedule_(kRecoveryInterval, [] { return SteadyClock::now(); }) {
  // After the window is up, so start-up does not wait for the disk.
  QTimer::singleShot(0, this, &RecoveryCopies::RemoveExpiredCopies);
}

RecoveryCopies::~RecoveryCopies() { Collect(true); }

QString RecoveryCopies::DefaultFolder() { return StateFolder(QStringLiteral("unsaved")); }

void RecoveryCopies::TakeCopyIfDue() {
  try {
    if (!Collect(false)) return;
    if (!schedule_.CopyDue(document_.TextChanged())) return;
    Job job = TakeText();
    try {
      writing_ = std::async(std::launch::async, [job = std::move(job)] { return Write(job); });
    } catch (...) {
      schedule_.CopyFailed();
    }
  } catch (...) {
    // Out of memory for the text, most likely: the next chance tries again.
  }
}

void RecoveryCopies::WriteFinalCopy() {
  try {
    Collect(true);
    if (!schedule_.FinalCopyDue(document_.TextChanged())) return;
    Finish(Write(TakeText()));
  } catch (...) {
    // The window closes all the same; the last periodic copy stands.
  }
}

void RecoveryCopies::RemoveExpiredCopies() {
  try {
    const auto now = std::chrono::system_clock::now();
    // Symbolic links are left alone, whatever their names.
    const QFileInfoList entries = QDir(folder_).entryInfoList(QDir::Files | QDir::NoSymLinks);
    for (const QFileInfo& entry : entries) {
      const std::chrono::system_clock::time_point modified{
          std::chrono::milliseconds(entry.lastModified().toMSecsSinceEpoch())};
      if (IsExpiredRecoveryCopy(entry.fileName().toStdString(), modified, now)) QFile::remove(entry.filePath());
    }
  } catch (...) {
    // Old copies wait for the next start.
  }
}

void RecoveryCopies::WaitForWriting() { Collect(true); }

void RecoveryCopies::TextSaved() { ForgetText(); }

void RecoveryCopies::TextDiscarded() { ForgetText(); }

void RecoveryCopies::TextReplacing() {
  // Open does not ask about unsaved text, so its last copy stays behind
  // as the one place that text survives.
  WriteFinalCopy();
  keptCopies_.insert(ownCopies_.begin(), ownCopies_.end());
  ownCopies_.clear();
}

RecoveryCopies::Job RecoveryCopies::TakeText() {
  const auto start = SteadyClock::now();
  Job job{folder_, NextFileName(), ownCopies_, text_(), document_.Encoding()};
  job.replaces.erase(job.fileName);
  timings_.snapshot = Since(start);
  schedule_.CopyTaken();
  writingName_ = job.fileName;
  return job;
}

RecoveryCopies::Outcome RecoveryCopies::Write(const Job& job) noexcept {
  const auto start = SteadyClock::now();
  Outcome outcome;
  try {
    const QDir folder(job.folder);
    if (MakePrivateFolder(job.folder)) {
      // The bytes Save would write: the document's encoding, CR LF line ends.
      const EncodedTranscript encoded = EncodeTranscript(job.text.toStdString(), job.encoding);
      if (encoded.bytes.empty()) {
        // Nothing to recover; an empty file would only be clutter.
        QFile::remove(folder.filePath(job.fileName));
        outcome.written = true;
      } else {
        outcome.written = WritePrivateFile(folder.filePath(job.fileName), encoded.bytes);
        outcome.fileLeft = outcome.written;
      }
      if (outcome.written) RemoveFiles(folder, job.replaces);
    }
  } catch (...) {
    outcome = Outcome{};
  }
  outcome.took = Since(start);
  return outcome;
}

void RecoveryCopies::Finish(const Outcome& outcome) {
  timings_.write = outcome.took;
  if (outcome.written) {
    ownCopies_.clear();
    if (outcome.fileLeft) ownCopies_.insert(writingName_);
    failing_ = false;
    return;
  }
  // An older copy under this name may still be there.
  ownCopies_.insert(writingName_);
  schedule_.CopyFailed();
  qCInfo(RecoveryLog).noquote() << "No copy of the unsaved text could be written into" << folder_;
  if (failing_) return;
  failing_ = true;
  emit CopiesFailing(folder_);
}

bool RecoveryCopies::Collect(bool wait) {
  if (!writing_.valid()) return true;
  if (!wait && writing_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
  Finish(writing_.get());
  return true;
}

void RecoveryCopies::ForgetText() {
  // A copy still being written must not land after its removal.
  Collect(true);
  RemoveFiles(QDir(folder_), ownCopies_);
  ownCopies_.clear();
  schedule_.NothingToKeep();
}

QString RecoveryCopies::NextFileName() const {
  for (int number = 1;; ++number) {
    QString name = QString::fromStdString(RecoveryFileName(stamp_, document_.FileName(), number));
    if (!keptCopies_.contains(name)) return name;
  }
}

}  // namespace mirelda
