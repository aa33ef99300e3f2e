#pragma once

#include <cstdint>
#include <optional>

#include <QObject>

#include "playback/Transport.h"
#include "transcript/Timestamps.h"
#include "ui/Dialogs.h"
#include "session/RememberedChoices.h"

class QWidget;

namespace mirelda {

class CommandSet;
class Memo;

// The Timestamps menu's commands: the sound's time typed into the
// transcript as plain text, the sound moved to a time written in it, the
// format, and the time of recording start, an offset for recordings whose
// clock did not start at zero. The format and the offset are remembered
// between runs.
class TimestampCommands final : public QObject {
  Q_OBJECT

 public:
  TimestampCommands(QWidget* window, Memo& memo, Transport& transport, Dialogs& dialogs, CommandSet& commands,
                    RememberedChoices& choices);

  TimestampFormat Format() const { return format_; }
  std::int64_t RecordingStart() const { return recordingStart_; }
  // The time a timestamp inserted now stands for; none without a sound.
  std::optional<std::int64_t> CurrentTime() const;

  // Its commands, which the window's command set fires.

  // The current time, and a space, at the cursor. Nothing without a sound.
  void Insert();
  // To the timestamp at the cursor, or the nearest one before it on the same
  // line or above.
  void GoToTimestampAtCursor();
  // Asks for the time of recording start; text that is no time is refused
  // with a message and changes nothing.
  void AskRecordingStart();

 private:
  // A Ctrl+click: to the timestamp clicked on, if it is one.
  void GoToTimestampClicked(int position);
  void ChooseFormat(TimestampFormat format);

  QWidget* window_;
  Memo& memo_;
  Transport& transport_;
  Dialogs& dialogs_;
  CommandSet& commands_;
  RememberedChoices& choices_;
  TimestampFormat format_;
  std::int64_t recordingStart_;
};

}  // namespace mirelda
