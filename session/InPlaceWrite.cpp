#include "session/InPlaceWrite.h"

#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <exception>

#include "session/PrivateFolder.h"

namespace mirelda {

namespace {

std::string Std(const QString& text) { return text.toStdString(); }

// "3fa2c1d0 interview.txt": one copy per file, so files of the same name in
// different folders keep theirs apart, and the latest save replaces it.
QString CopyName(const QString& path) {
  const QByteArray digest = QCryptographicHash::hash(QFile::encodeName(path), QCryptographicHash::Sha256);
  return QString::fromLatin1(digest.toHex().left(8)) + QLatin1Char(' ') + QFileInfo(path).fileName();
}

// Everything written is on the disk, or the write has failed: a full disk
// may only tell at the flush or at the sync.
bool Finish(QFile& file) { return file.flush() && ::fsync(file.handle()) == 0; }

// After a write that stopped short: the previous bytes go back, or the
// error says where they are kept.
void PutBack(const QString& path, const QByteArray& bytes, const QString& copyPath, const std::string& why) {
  QFile file(path);
  if (file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size() && Finish(file)) return;
  throw FileLeftDamaged(why + ". " + Std(path) + " could not be put back as it was; its previous version is kept in " +
                        Std(copyPath));
}

}  // namespace

QString WriteInPlace(const QString& path, const QString& previousFolder,
                     const std::function<void(const PieceSink&)>& write) {
  const std::string cannotCreate = "Cannot create file " + Std(path);
  QFile file(path);
  if (!file.open(QIODevice::ReadWrite)) throw Error(cannotCreate);
  const QByteArray previous = file.readAll();
  if (file.error() != QFileDevice::NoError) throw Error(cannotCreate);

  const QString copyPath = QDir(previousFolder).filePath(CopyName(path));
  if (!MakePrivateFolder(previousFolder) ||
      !WritePrivateFile(copyPath, std::string_view(previous.constData(), static_cast<std::size_t>(previous.size())))) {
    throw Error(cannotCreate + ". Its folder " + Std(QFileInfo(path).absolutePath()) +
                " takes no new file, so it can only be written over, and its previous version could not be kept in " +
                Std(previousFolder) + " first");
  }

  try {
    if (!file.resize(0) || !file.seek(0)) throw Error("Stream write error");
    write([&](std::string_view piece) {
      const auto size = static_cast<qint64>(piece.size());
      if (file.write(piece.data(), size) != size) throw Error("Stream write error");
    });
    if (!Finish(file)) throw Error("Stream write error");
  } catch (const std::exception& error) {
    file.close();
    PutBack(path, previous, copyPath, error.what());
    throw;
  } catch (...) {
    file.close();
    PutBack(path, previous, copyPath, "Stream write error");
    throw;
  }
  return copyPath;
}

}  // namespace mirelda
