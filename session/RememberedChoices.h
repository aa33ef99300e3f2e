#pragma once

#include <cstdint>

#include <QString>
#include <QStringList>

#include "playback/SoundChoices.h"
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

  // The name of the choice made for a foot pedal's place (0 left to 3
  // fourth); empty until one is made.
  QString PedalChoiceName(int place) const;
  void RememberPedalChoice(int place, const QString& name);
  // The snippets on Ctrl+1 to Ctrl+9, in that order: the defaults until
  // the user changes them; one the user emptied stays empty.
  QStringList Snippets() const;
  void RememberSnippets(const QStringList& snippets);
  // Whether spelling is checked as the user types: on until turned off.
  bool SpellingOn() const;
  void RememberSpellingOn(bool on);
  // The spelling dictionary chosen, by its tag ("en_US"); empty until one is.
  QString SpellingLanguage() const;
  void RememberSpellingLanguage(const QString& tag);
  // How the sound is filtered and how far Play steps back: all off until
  // chosen; values edited by hand out of range are brought back into it.
  SoundChoices ChosenSound() const;
  void RememberSound(const SoundChoices& choices);
  // The folder the export dialogs last wrote to; empty when there is none,
  // or when it is gone.
  QString ExportFolder() const;
  void RememberExportFile(const QString& path);
  // Whether View shows the waveform strip and the video window: off until
  // turned on.
  bool WaveformShown() const;
  void RememberWaveformShown(bool on);
  bool VideoShown() const;
  void RememberVideoShown(bool on);
  // How many milliseconds the waveform strip shows: 30 s until zoomed;
  // values edited by hand are brought into 5 s to 5 min.
  std::int64_t WaveformSpanMs() const;
  void RememberWaveformSpanMs(std::int64_t spanMs);

 private:
  static QString ExistingFolder(const char* key);
  static void RememberFolderOf(const char* key, const QString& path);
};

}  // namespace mirelda
