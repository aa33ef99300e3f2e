#pragma once

#include <optional>

#include <QString>
#include <QUrl>

#include "transcript/TranscriptDocument.h"

class QWidget;

namespace mirelda {

// Every modal question and every hand-off to the desktop goes through here,
// so tests can answer them without a modal loop.
class Dialogs {
 public:
  virtual ~Dialogs() = default;
  // File dialogs without filter, default extension or title of their own.
  // `initial` is a file to show chosen, a folder to start in, or empty.
  // nullopt when cancelled.
  virtual std::optional<QString> GetOpenFileName(QWidget* parent, const QString& initial) = 0;
  // Adds no extension and does not ask before replacing a file.
  virtual std::optional<QString> GetSaveFileName(QWidget* parent, const QString& initial) = 0;
  // "Time of recording start": the text the user typed, starting from
  // `current`; nullopt when cancelled. The caller reads it.
  virtual std::optional<QString> AskRecordingStart(QWidget* parent, const QString& current) = 0;
  // "Text not saved!" / "Save before continue?", Yes, No and Cancel.
  virtual SaveAnswer AskSaveBeforeContinue(QWidget* parent) = 0;
  // The error box; `text` is shown as given.
  virtual void ShowError(QWidget* parent, const QString& text) = 0;
  // Hands an address to the desktop's web browser; failures are ignored.
  virtual void OpenUrl(const QUrl& url) = 0;
  // A message box that tells, not warns: `text` is shown as given.
  virtual void ShowNote(QWidget* parent, const QString& text) = 0;
};

}  // namespace mirelda
