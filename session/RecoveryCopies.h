#pragma once

#include <chrono>
#include <functional>
#include <future>
#include <set>

#include <QObject>
#include <QString>

#include "transcript/RecoveryPolicy.h"
#include "transcript/TranscriptCodec.h"
#include "transcript/TranscriptDocument.h"

namespace mirelda {

// How long the last copy took: the window's share (taking the text out of
// the text area) and the background share (encoding and writing it).
struct CopyTimings {
  std::chrono::microseconds snapshot{0};
  std::chrono::microseconds write{0};
};

// Keeps a copy of unsaved text in a private folder, quietly: a copy that
// fails is tried again at the next chance, and only the first failure after
// copies worked (or the first of the run) is told, by CopiesFailing. One file per run, named by the run's start time and the
// document's name; it goes away when the text is saved or thrown away.
//
// The window takes the text on its own thread, just after a tick, and a
// background thread encodes and writes it, so a long transcript does not
// hold up playback. One copy is written at a time.
class RecoveryCopies final : public QObject, public DocumentEvents {
  Q_OBJECT

 public:
  // The text area's text, lines separated by '\n'.
  using TextSource = std::function<QString()>;

  RecoveryCopies(const TranscriptDocument& document, TextSource text, QObject* parent = nullptr);
  // Lets a copy being written finish.
  ~RecoveryCopies() override;

  // $XDG_STATE_HOME/mirelda/unsaved, or ~/.local/state/mirelda/unsaved.
  static QString DefaultFolder();
  const QString& Folder() const { return folder_; }

  // Cheap; called for every change of the text.
  void TextEdited() { schedule_.TextEdited(); }
  // Starts a copy in the background when one is due.
  void TakeCopyIfDue();
  // At exit: writes any unsaved, uncopied text before returning.
  void WriteFinalCopy();
  // Removes copies older than the keeping time; run once at start.
  void RemoveExpiredCopies();
  // Waits until a copy being written is on disk (or has failed).
  void WaitForWriting();

  void SetClock(MonotonicClock clock) { schedule_.SetClock(std::move(clock)); }
  void SetInterval(std::chrono::milliseconds interval) { schedule_.SetInterval(interval); }
  const CopyTimings& LastTimings() const { return timings_; }

  // DocumentEvents
  void TextSaved() override;
  void TextDiscarded() override;
  void TextReplacing() override;

 signals:
  // Copies cannot be written into `folder`: the text typed since the last
  // save would not survive a crash. Once, until a copy is written again.
  void CopiesFailing(const QString& folder);

 private:
  // What the background thread gets: its own copy of everything it needs.
  struct Job {
    QString folder;
    QString fileName;
    // Other copies of the same text, removed once this one is written.
    std::set<QString> replaces;
    QString text;
    TextEncoding encoding = TextEncoding::Utf8;
  };
  struct Outcome {
    bool written = false;
    bool fileLeft = false;  // false when an empty text needed no file
    std::chrono::microseconds took{0};
  };
  static Outcome Write(const Job& job) noexcept;

  Job TakeText();
  void Finish(const Outcome& outcome);
  // Collects a finished copy's outcome; with `wait`, waits for it. False
  // when a copy is still being written.
  bool Collect(bool wait);
  // The text is saved or gone: its copies go too.
  void ForgetText();
  QString NextFileName() const;

  const TranscriptDocument& document_;
  TextSource text_;
  QString folder_;
  std::string stamp_;
  RecoverySchedule schedule_;
  // The current text's copies that may be on disk; more than one only
  // while the document's name has changed and the new copy is not yet written.
  std::set<QString> ownCopies_;
  // Copies of texts that Open replaced: left for the user, never overwritten.
  std::set<QString> keptCopies_;
  std::future<Outcome> writing_;
  QString writingName_;
  CopyTimings timings_;
  bool failing_ = false;
};

}  // namespace mirelda
