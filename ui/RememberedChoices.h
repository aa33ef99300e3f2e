#pragma once

#include <cstdint>

#include <QString>

#include "transcript/Timestamps.h"

namespace mirelda {

// The user's choices kept between runs, in QSettings. The one place that
// names settings keys. The window's start-up state (the cycle fields, the
// empty transcript) is deliberately not among them.
class RememberedChoices {
 public:
  // The folder the sound dialog last took a file from; empty when there is
  // none, or when it is gone.
  QString SoundFolder() const;
  void RememberSoundFile(const QString& path);

  // The same for the transcript's dialogs (Open and Save as share it).
  QString TranscriptFolder() const;
  void RememberTranscriptFile(const QString& path);

  // How timestamps are written: the default until a format is chosen.
  TimestampFormat ChosenTimestampFormat() const;
  void RememberTimestampFormat(TimestampFormat format);

  // The time of recording start, in milliseconds: 0 until one is set, and
  // for a value that no timestamp could hold.
  std::int64_t RecordingStart() const;
  void RememberRecordingStart(std::int64_t ms);

  // Whether fragments start and end at pauses in speech: off until chosen.
  bool FragmentsAtPauses() const;
  void RememberFragmentsAtPauses(bool on);

  // The folder the export dialogs last wrote to; empty when there is none,
  // or when it is gone.
  QString ExportFolder() const;
  void RememberExportFile(const QString& path);

 private:
  static QString ExistingFolder(const char* key);
  static void RememberFolderOf(const char* key, const QString& path);
};

}  // namespace mirelda
