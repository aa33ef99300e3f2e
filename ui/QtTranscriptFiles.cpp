/*
 * Reads and writes whole transcript files through Qt, and reports a failed opening, write or
 * commit as an Error.
 */
#include "ui/QtTranscriptFiles.h"

#include <QFile>
#include <QSaveFile>

#include "common/Error.h"

namespace mirelda {

std::string QtTranscriptFiles::ReadAll(const std::string& path) {
  QFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::ReadOnly)) throw Error("Cannot open file " + path);
  return file.readAll().toStdString();
}

void QtTranscriptFiles::WriteAll(const std::string& path, std::string_view bytes) {
  QSaveFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::WriteOnly)) throw Error("Cannot create file " + path);
  // Until commit succeeds, the file at this path keeps its old bytes; a short write throws before
  // commit is reached.
  if (file.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size()) || !file.commit())
    throw Error("Stream write error");
}

}  // namespace mirelda
