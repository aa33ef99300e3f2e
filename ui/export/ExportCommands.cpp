#include "ui/export/ExportCommands.h"

#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QScopeGuard>

#include <array>

#include "common/Error.h"
#include "transcript/Timestamps.h"
#include "transcript/export/Cues.h"
#include "transcript/export/SubtitleWriters.h"
#include "ui/InPlaceWrite.h"
#include "ui/QtTranscriptFiles.h"
#include "ui/commands/CommandSet.h"
#include "ui/export/BackgroundWork.h"
#include "ui/export/DocxWriter.h"
#include "ui/export/OdtWriter.h"

namespace mirelda {

namespace {

struct FormatRow {
  ExportFormat format;
  const char* caption;
  const char* extension;
};

constexpr std::array<FormatRow, 4> kFormats{{
    {ExportFormat::SubRip, "SubRip subtitles (.srt)\u2026", "srt"},
    {ExportFormat::WebVtt, "WebVTT subtitles (.vtt)\u2026", "vtt"},
    {ExportFormat::OpenDocument, "OpenDocument text (.odt)\u2026", "odt"},
    {ExportFormat::Word, "Word document (.docx)\u2026", "docx"},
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
  if (!sound) return {};
  const QString name = QFileInfo(QString::fromStdString(sound->path)).fileName();
  return name.toStdString() + " (" + FormatTimestamp(sound->lengthMs, TimestampFormat::Plain) + ")";
}

void WriteInPieces(const std::string& bytes, const PieceSink& sink, const ExportProgress& progress) {
  for (std::size_t at = 0; at < bytes.size(); at += kWritePieceBytes) {
    sink(std::string_view(bytes).substr(at, kWritePieceBytes));
    Report(progress, static_cast<double>(at) / static_cast<double>(bytes.size()));
  }
}

// The safe writer's failure, said so that the user knows nothing was lost.
void WriteFile(const std::string& path, const std::function<void(const PieceSink&)>& write) {
  try {
    QtTranscriptFiles().WriteAll(path, write);
  } catch (const FileLeftDamaged& error) {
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
      choices_(choices) {}

QMenu* ExportCommands::AddMenu(QMenu* menu) {
  QMenu* exportMenu = menu_ = menu->addMenu(QStringLiteral("Export"));
  exportMenu->setObjectName(QStringLiteral("ExportMenu"));
  exportMenu->setAccessibleName(QStringLiteral("Export"));
  for (const FormatRow& row : kFormats) {
    QAction* action = exportMenu->addAction(QString::fromUtf8(row.caption));
    const ExportFormat format = row.format;
    connect(action, &QAction::triggered, this, [this, format] { commands_.Run([&] { Export(format); }); });
  }
  return exportMenu;
}

QString ExportCommands::OfferedPath(ExportFormat format) const {
  const QFileInfo transcript(QString::fromStdString(source_.transcriptPath()));
  const QString name = transcript.fileName().isEmpty() ? QStringLiteral("transcript") : transcript.completeBaseName();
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
  choices_.RememberExportFile(*path);
  Write(format, *path);
}

void ExportCommands::Write(ExportFormat format, const QString& path) {
  const std::string text = source_.text();
  const std::optional<ExportSource::Sound> sound = source_.sound();
  const std::int64_t recordingStart = source_.recordingStartMs();
  const std::string target = path.toStdString();
  std::size_t charactersLeftOut = 0;

  // Runs off the window's thread: reads only what is captured here.
  const BackgroundWork::Work work = [&](const ExportProgress& progress) {
    if (IsSubtitles(format)) {
      CueOptions options;
      options.recordingStartMs = recordingStart;
      if (sound) options.soundLengthMs = sound->lengthMs;
      const CueList list = MakeCues(text, options, Part(progress, 0, 0.5));
      if (list.cues.empty()) {
        throw Error("There is no text after a timestamp to show as subtitles. Nothing was exported");
      }
      charactersLeftOut = list.charactersLeftOut;
      const auto writer = format == ExportFormat::SubRip ? WriteSubRip : WriteWebVtt;
      WriteFile(target, [&](const PieceSink& sink) { writer(list.cues, sink, Part(progress, 0.5, 1)); });
    } else {
      const std::string heading = Heading(sound);
      const std::string bytes = format == ExportFormat::Word ? DocxBytes(text, heading, Part(progress, 0, 0.9))
                                                             : OdtBytes(text, heading, Part(progress, 0, 0.9));
      WriteFile(target, [&](const PieceSink& sink) { WriteInPieces(bytes, sink, Part(progress, 0.9, 1)); });
    }
  };
  // The window answers while the work runs; one export at a time.
  if (menu_) menu_->setEnabled(false);
  const auto enableMenu = qScopeGuard([this] {
    if (menu_) menu_->setEnabled(true);
  });
  if (!BackgroundWork::Run(window_, QStringLiteral("Exporting to %1\u2026").arg(QFileInfo(path).fileName()), work)) {
    return;
  }
  if (charactersLeftOut > 0) {
    dialogs_.ShowNote(window_, QStringLiteral("The subtitles start at the first timestamp: the %1 characters before "
                                              "it were left out.")
                                   .arg(charactersLeftOut));
  }
}

}  // namespace mirelda
