#include "ui/FileKind.h"

#include <QFileInfo>
#include <QMimeDatabase>
#include <QMimeType>

namespace mirelda {

FileKind KindOfFile(const QString& path) {
  const QFileInfo info(path);
  if (info.isDir()) return FileKind::Unopenable;
  const QMimeType type = QMimeDatabase().mimeTypeForFile(info);
  // An empty file without a telling name has no text in it to recognise,
  // yet it is a valid (empty) transcript and never a playable sound.
  if (type.inherits(QStringLiteral("text/plain")) || type.name() == QStringLiteral("application/x-zerosize")) {
    return FileKind::Transcript;
  }
  return FileKind::Sound;
}

OpeningPlan PlanFiles(const QStringList& paths) {
  std::vector<FileKind> kinds;
  kinds.reserve(static_cast<std::size_t>(paths.size()));
  for (const QString& path : paths) kinds.push_back(KindOfFile(path));
  return PlanOpening(kinds);
}

}  // namespace mirelda
