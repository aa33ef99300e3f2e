/*
 * Ties the transcript's timestamps to the player: one way the current position is typed into the
 * text, the other way a timestamp found in the text moves playback. Timestamps show the
 * recording's own clock while transport positions do not, so recordingStart_ is added on the way
 * into the text and subtracted on the way back. The format and the start are loaded from the
 * remembered choices at construction and stored again when the user changes them.
 */
#include "ui/TimestampCommands.h"

#include <optional>
#include <string>

#include <array>
#include <utility>

#include <QTextBlock>
#include <QTextDocument>

#include "common/Error.h"
#include "ui/commands/CommandSet.h"
#include "ui/controls/Memo.h"

namespace mirelda {

namespace {

// A click has to hit a timestamp itself, while the menu command also accepts an earlier one.
enum class Reach { AtCursor, AtOrBeforeCursor };

// The command that chooses each format, in the menu's order.
constexpr std::array<std::pair<CommandId, TimestampFormat>, kTimestampFormats.size()> kFormatCommands{{
    {CommandId::BracketsFormat, TimestampFormat::Brackets},
    {CommandId::ParenthesesFormat, TimestampFormat::Parentheses},
    {CommandId::BracketsTenthsFormat, TimestampFormat::BracketsTenths},
    {CommandId::HashesTenthsFormat, TimestampFormat::HashesTenths},
    {CommandId::PlainFormat, TimestampFormat::Plain},
}};

QString Qs(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

std::optional<std::int64_t> TimeOf(const std::optional<FoundTimestamp>& stamp) {
  if (!stamp) return std::nullopt;
  return stamp->ms;
}

// The timestamp at `position` in the text area; with AtOrBeforeCursor, else
// the nearest one before it, searching the lines above as far as needed.
// Only one line is converted at a time, so a long transcript costs little.
std::optional<std::int64_t> FindTimestamp(const QTextDocument& document, int position, Reach reach) {
  QTextBlock block = document.findBlock(position);
  if (!block.isValid()) return std::nullopt;
  const QString line = block.text();
  // The cursor counts UTF-16 units but the search works on UTF-8 bytes, so the text left of the
  // cursor is converted and measured: after "é " position 2 becomes offset 3.
  const auto cursor = static_cast<std::size_t>(QStringView(line).left(position - block.position()).toUtf8().size());
  // Kept in a variable because the view below points into its bytes.
  const QByteArray utf8 = line.toUtf8();
  const std::string_view text(utf8.constData(), static_cast<std::size_t>(utf8.size()));
  if (reach == Reach::AtCursor) return TimeOf(TimestampAt(text, cursor));
  if (const auto here = TimestampAtOrBefore(text, cursor)) return here->ms;
  for (block = block.previous(); block.isValid(); block = block.previous()) {
    const QString above = block.text();
    if (!above.contains(u':')) continue;  // no time without a colon
    const QByteArray aboveUtf8 = above.toUtf8();
    const std::string_view aboveText(aboveUtf8.constData(), static_cast<std::size_t>(aboveUtf8.size()));
    // Searching from the line's end lets the whole line count, since all of it lies before the
    // cursor.
    if (const auto stamp = TimestampAtOrBefore(aboveText, aboveText.size())) return stamp->ms;
  }
  return std::nullopt;
}

}  // namespace

TimestampCommands::TimestampCommands(QWidget* window, Memo& memo, Transport& transport, Dialogs& dialogs,
                                     CommandSet& commands, RememberedChoices& choices)
    : QObject(window),
      window_(window),
      memo_(memo),
      transport_(transport),
      dialogs_(dialogs),
      commands_(commands),
      choices_(choices),
      format_(choices.ChosenTimestampFormat()),
      recordingStart_(choices.RecordingStart()) {
  connect(&memo_, &Memo::ControlClicked, this,
          [this](int position) { commands_.Run([&] { GoToTimestampClicked(position); }); });
  commands_.Handle(CommandId::InsertTimestamp, [this] { Insert(); });
  commands_.Handle(CommandId::GoToTimestamp, [this] { GoToTimestampAtCursor(); });
  commands_.Handle(CommandId::RecordingStart, [this] { AskRecordingStart(); });
  for (const auto& [command, format] : kFormatCommands) {
    commands_.SetChecked(command, format == format_);
    // The format is copied by an init capture, as C++17 does not let a lambda capture a structured
    // binding by name.
    commands_.Handle(command, [this, format = format] { ChooseFormat(format); });
  }
}

std::optional<std::int64_t> TimestampCommands::CurrentTime() const {
  const std::optional<std::int32_t> position = transport_.CurrentPosition();
  if (!position) return std::nullopt;
  // Widened to 64 bits before adding. With a start of 01:30:00 (5400000 ms), position 12000 gives
  // 5412000, the time 01:30:12.
  return std::int64_t{*position} + recordingStart_;
}

void TimestampCommands::Insert() {
  const std::optional<std::int64_t> time = CurrentTime();
  // Without a current position nothing is typed, and no error is shown.
  if (!time) return;
  const std::string stamp = FormatTimestamp(*time, format_) + " ";
  memo_.TypeText(Qs(stamp));
}

void TimestampCommands::GoToTimestampAtCursor() {
  const std::optional<std::int64_t> time =
      FindTimestamp(*memo_.document(), memo_.textCursor().position(), Reach::AtOrBeforeCursor);
  if (!time) return;
  // The reverse of CurrentTime: with the start at 5400000, a timestamp of 5412000 goes to position
  // 12000.
  transport_.GoTo(*time - recordingStart_);
}

void TimestampCommands::GoToTimestampClicked(int position) {
  const std::optional<std::int64_t> time = FindTimestamp(*memo_.document(), position, Reach::AtCursor);
  if (!time) return;
  transport_.GoTo(*time - recordingStart_);
}

void TimestampCommands::AskRecordingStart() {
  const std::optional<QString> answer = dialogs_.AskRecordingStart(window_, Qs(FormatClockTime(recordingStart_)));
  if (!answer) return;
  // Parsed before anything is stored, so a rejected answer leaves the old start in force, here and
  // in the settings.
  const std::optional<std::int64_t> start = ParseTimestamp(answer->toStdString());
  if (!start) {
    throw Error("\"" + answer->trimmed().toStdString() +
                "\" is not a time. Type the time of recording start as hh:mm:ss, for example 01:30:00");
  }
  // Timestamps already in the text are not rewritten, so from now on the same one leads to a
  // different position in the sound.
  recordingStart_ = *start;
  choices_.RememberRecordingStart(*start);
}

void TimestampCommands::ChooseFormat(TimestampFormat format) {
  // Applies to timestamps inserted from now on; those in the text keep their form.
  format_ = format;
  choices_.RememberTimestampFormat(format);
}

}  // namespace mirelda
