#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include <QObject>
#include <QPointer>
#include <QString>

#include <exception>

#include "transcript/export/ExportProgress.h"
#include "ui/export/BackgroundWork.h"

#include "ui/Dialogs.h"
#include "session/RememberedChoices.h"

class QWidget;

namespace mirelda {

class CommandSet;

enum class ExportFormat { SubRip, WebVtt, OpenDocument, Word };

// What an export reads from the window, each at the moment it runs.
struct ExportSource {
  // The transcript as the text area holds it: UTF-8, lines ending in '\n'.
  std::function<std::string()> text;
  // The transcript's file; empty while it has none.
  std::function<std::string()> transcriptPath;
  std::function<std::int64_t()> recordingStartMs;
  // The open sound's file and length; none while no sound is open.
  struct Sound {
    std::string path;
    std::int64_t lengthMs = 0;
  };
  std::function<std::optional<Sound>()> sound;
};

// File, Export (its commands' work): the transcript as subtitles or as a document, written to a
// file of its own in one step and atomically, as Save writes; the
// transcript itself is not touched.
class ExportCommands final : public QObject {
  Q_OBJECT

 public:
  ExportCommands(QWidget* window, ExportSource source, Dialogs& dialogs, CommandSet& commands,
                 RememberedChoices& choices);
  ~ExportCommands() override;

  // The menu item's command: asks where, then starts writing and returns;
  // the window goes on answering while the file is written.
  void Export(ExportFormat format);
  bool Exporting() const { return running_ != nullptr; }

 private:
  // The file the save dialog offers: named after the transcript, in the
  // folder exported to last, else beside the transcript.
  QString OfferedPath(ExportFormat format) const;
  void SetStartable(bool startable);
  struct Job;
  void Write(ExportFormat format, const QString& path);
  // On the export's thread.
  static void WriteExport(Job& job, const ExportProgress& progress);
  // Back on the window's thread.
  void Finished(const Job& job, bool finished, const std::exception_ptr& failure);

  QWidget* window_;
  ExportSource source_;
  Dialogs& dialogs_;
  CommandSet& commands_;
  RememberedChoices& choices_;
  QPointer<BackgroundWork> running_;
};

}  // namespace mirelda
