/*
 * Hands a list of paths to the window according to an opening plan, whose entries are indexes into
 * that same list. The sound is opened first, then the transcript, and the files without a place
 * are reported last.
 */
#include "ui/OpenFiles.h"

#include "transcript/TranscriptDocument.h"
#include "ui/FileKind.h"
#include "session/QtTranscriptFiles.h"
#include "ui/Unit1.h"

namespace mirelda {

namespace {

QString WhyNotOpened(const QString& path) {
  if (KindOfFile(path) == FileKind::Unopenable) return QStringLiteral("Cannot open file ") + path;
  return QStringLiteral("Only one sound and one transcript can be opened at a time; not opened: ") + path;
}

}  // namespace

void OpenFiles(TForm1& window, const QStringList& paths) {
  const OpeningPlan plan = PlanFiles(paths);
  // One guarded step per file: a sound that fails to open does not keep the
  // transcript from opening.
  if (plan.sound) window.Guard().Run([&] { window.OpenSoundFile(paths.at(*plan.sound)); });
  if (plan.transcript) window.Guard().Run([&] { window.OpenTranscriptFile(paths.at(*plan.transcript)); });
  for (const std::size_t index : plan.leftOver) {
    window.Guard().Report(WhyNotOpened(paths.at(index)));
  }
}

void ReadTranscriptAhead(const QStringList& paths) {
  const OpeningPlan plan = PlanFiles(paths);
  // Planned as in OpenFiles, so that for the same paths the file read ahead is the one opened
  // later.
  if (plan.transcript) QtTranscriptFiles::ReadAhead(paths.at(*plan.transcript).toStdString(), kMemoCapacityBytes);
}

}  // namespace mirelda
