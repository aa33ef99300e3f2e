/*
 * Runs the export commands: asks for a file name, copies the transcript and its details into a
 * Job, and hands that to BackgroundWork, whose thread makes the content and writes the file. The
 * end of the work comes back to the window's thread, which allows exports again and then passes on
 * a failure or shows a note. Both threads hold the Job; the window's thread reads the thread's
 * result in it only after that thread has been joined. The commands stay disabled in between, as
 * running_ keeps track of a single export.
 */
#include "ui/export/ExportCommands.h"

#include <QDir>
#include <QFileInfo>
#include <QMenu>

#include <array>

#include "common/Error.h"
#include "transcript/Timestamps.h"
#include "transcript/export/Cues.h"
#include "transcript/export/SubtitleWriters.h"
#include "session/InPlaceWrite.h"
#include "session/QtTranscriptFiles.h"
#include "ui/commands/CommandSet.h"
#include "ui/export/BackgroundWork.h"
#include "ui/export/DocxWriter.h"
#include "ui/export/OdtWriter.h"

namespace mirelda {

namespace {

struct FormatRow {
  ExportFormat format;
  CommandId command;
  const char* extension;
};

// Handlers, enabling and file extensions all come from this table. A format without a row would
// have no handler, and RowOf would give it the first row's extension.
constexpr std::array<FormatRow, 4> kFormats{{
    {ExportFormat::SubRip, CommandId::ExportSubRip, "srt"},
    {ExportFormat::WebVtt, CommandId::ExportWebVtt, "vtt"},
    {ExportFormat::OpenDocument, CommandId::ExportOpenDocument, "odt"},
    {ExportFormat::Word, CommandId::ExportWord, "docx"},
}};

// Written in pieces this big, so that Cancel is heard while a large
// document goes to disk.
constexpr std::size_t kWritePieceBytes = std::size_t{1} << 20;

const FormatRow& RowOf(ExportFormat format) {
  for (const FormatRow& row : kFormats) {
    if (row.format == format) return row;
  }
  return kFormats.front();
}

bool IsSubtitles(ExportFormat format) { return format == ExportFormat::SubRip || format == ExportFormat::WebVtt; }

// "interview.wav (00:42:17)", above the document's text.
std::string Heading(const std::optional<ExportSource::Sound>& sound) {
  // No sound means an empty heading, for which DocxBytes writes no heading paragraph.
  if (!sound) return {};
  const QString name = QFileInfo(QString::fromStdString(sound->path)).fileName();
  return name.toStdString() + " (" + FormatTimestamp(sound->lengthMs, TimestampFormat::Plain) + ")";
}

// Reports after each piece, and the report is where a cancellation is thrown. 2.5 MiB go out as 1,
// 1 and 0.5 MiB, with 0, 0.4 and 0.8 reported. Empty input skips the loop, and with it the
// division by its size.
void WriteInPieces(const std::string& bytes, const PieceSink& sink, const ExportProgress& progress) {
  for (std::size_t at = 0; at < bytes.size(); at += kWritePieceBytes) {
    sink(std::string_view(bytes).substr(at, kWritePieceBytes));
    Report(progress, static_cast<double>(at) / static_cast<double>(bytes.size()));
  }
}

// The safe writer's failure, said so that the user knows nothing was lost.
void WriteFile(const std::string& path, const std::function<void(const PieceSink&)>& write) {
  // A cancellation thrown during the write is not an Error, so it matches neither handler and
  // BackgroundWork can still tell it from a failure.
  try {
    QtTranscriptFiles().WriteAll(path, write);
  } catch (const FileLeftDamaged& error) {
    // Here the message must not promise that the file already there is unchanged.
    throw Error(std::string("Export failed: ") + error.what());
  } catch (const Error& error) {
    throw Error(std::string("Export failed: ") + error.what() +
                ". Nothing was written, and a file already there is as it was");
  }
}

}  // namespace

ExportCommands::ExportCommands(QWidget* window, ExportSource source, Dialogs& dialogs, CommandSet& commands,
                               RememberedChoices& choices)
    : QObject(window),
      window_(window),
      source_(std::move(source)),
      dialogs_(dialogs),
      commands_(commands),
      choices_(choices) {
  for (const FormatRow& row : kFormats) {
    const ExportFormat format = row.format;
    commands_.Handle(row.command, [this, format] { Export(format); });
  }
}

// One export at a time: while one runs, its menu is greyed and no key or
// pedal starts another.
void ExportCommands::SetStartable(bool startable) {
  if (QMenu* menu = commands_.Menu(MenuId::Export)) menu->setEnabled(startable);
  for (const FormatRow& row : kFormats) commands_.SetEnabled(row.command, startable);
}

// Tries the remembered export folder, then the transcript's own, then the one remembered for
// transcripts; with none of them the bare name is offered. Only the last extension is replaced:
// talk.v2.txt exported to Word is offered as talk.v2.docx.
QString ExportCommands::OfferedPath(ExportFormat format) const {
  const QFileInfo transcript(QString::fromStdString(source_.transcriptPath()));
  const QString name = transcript.fileName().isEmpty() ? tr("transcript") : transcript.completeBaseName();
  QString folder = choices_.ExportFolder();
  if (folder.isEmpty() && !transcript.fileName().isEmpty()) folder = transcript.absolutePath();
  if (folder.isEmpty()) folder = choices_.TranscriptFolder();
  const QString file = name + QLatin1Char('.') + QLatin1String(RowOf(format).extension);
  return folder.isEmpty() ? file : QDir(folder).filePath(file);
}

void ExportCommands::Export(ExportFormat format) {
  std::optional<QString> path = dialogs_.GetSaveFileName(window_, OfferedPath(format));
  if (!path) return;
  // A name typed without an extension gets the format's.
  if (QFileInfo(*path).suffix().isEmpty()) *path += QLatin1Char('.') + QLatin1String(RowOf(format).extension);
  // Remembered before the work starts, so the choice is kept even if the export fails or is
  // cancelled.
  choices_.RememberExportFile(*path);
  Write(format, *path);
}

// The delete cancels the work and blocks until its thread has stopped, at the next report of
// progress. The callback given in Write is not called then.
ExportCommands::~ExportCommands() {
  // Exit during an export: the export stops, leaving no file or a whole one.
  delete running_;
}

// What the export's thread reads and writes: its own copies, taken when
// the export starts.
struct ExportCommands::Job {
  ExportFormat format;
  std::string text;
  std::optional<ExportSource::Sound> sound;
  std::int64_t recordingStartMs = 0;
  std::string target;
  std::size_t charactersLeftOut = 0;  // written by the thread
};

void ExportCommands::Write(ExportFormat format, const QString& path) {
  // The source is read here, on the window's thread, so the export does not see later edits. The
  // work and the callback share the job, which lives until the last of them is gone.
  auto job = std::make_shared<Job>(
      Job{format, source_.text(), source_.sound(), source_.recordingStartMs(), path.toStdString()});
  const BackgroundWork::Work work = [job](const ExportProgress& progress) { WriteExport(*job, progress); };
  // The window answers while the work runs.
  SetStartable(false);
  // The callback is queued to the window's thread, so it cannot run before running_ is set,
  // however soon the work ends.
  running_ = new BackgroundWork(window_, tr("Exporting to %1\u2026").arg(QFileInfo(path).fileName()), work,
                                [this, job](bool finished, std::exception_ptr failure) {
                                  // BackgroundWork is still inside the call to this callback, so
                                  // it may only be deleted later.
                                  running_->deleteLater();
                                  running_ = nullptr;
                                  // Comes before Finished, which may throw: a failed export must
                                  // not leave the commands disabled.
                                  SetStartable(true);
                                  commands_.Run([&] { Finished(*job, finished, failure); });
                                });
}

// Runs on the export's thread, so it works from the job alone and touches no widget.
void ExportCommands::WriteExport(Job& job, const ExportProgress& progress) {
  if (IsSubtitles(job.format)) {
    CueOptions options;
    options.recordingStartMs = job.recordingStartMs;
    if (job.sound) options.soundLengthMs = job.sound->lengthMs;
    const CueList list = MakeCues(job.text, options, Part(progress, 0, 0.5));
    // Thrown before WriteFile is reached, so a file already at the target is not touched.
    if (list.cues.empty()) {
      throw Error("There is no text after a timestamp to show as subtitles. Nothing was exported");
    }
    job.charactersLeftOut = list.charactersLeftOut;
    const auto writer = job.format == ExportFormat::SubRip ? WriteSubRip : WriteWebVtt;
    WriteFile(job.target, [&](const PieceSink& sink) { writer(list.cues, sink, Part(progress, 0.5, 1)); });
    return;
  }
  const std::string heading = Heading(job.sound);
  // DocxBytes halves the share it is given: building ends at 0.45 of the whole and packing at 0.9,
  // which leaves the last tenth for the disk.
  const std::string bytes = job.format == ExportFormat::Word ? DocxBytes(job.text, heading, Part(progress, 0, 0.9))
                                                             : OdtBytes(job.text, heading, Part(progress, 0, 0.9));
  WriteFile(job.target, [&](const PieceSink& sink) { WriteInPieces(bytes, sink, Part(progress, 0.9, 1)); });
}

void ExportCommands::Finished(const Job& job, bool finished, const std::exception_ptr& failure) {
  // Brings the thread's exception over to the window's thread, inside commands_.Run.
  if (failure) std::rethrow_exception(failure);
  // A cancelled export ends without a word, as does one that left nothing out.
  if (!finished || job.charactersLeftOut == 0) return;
  dialogs_.ShowNote(window_, tr("The subtitles start at the first timestamp: the %1 characters before "
                                "it were left out.")
                                 .arg(job.charactersLeftOut));
}

}  // namespace mirelda
