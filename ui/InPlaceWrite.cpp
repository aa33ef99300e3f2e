/*
 * Replaces a file's contents by writing over the file itself. The old bytes are first read into
 * memory and kept as a private copy in another folder; only then is the file emptied and the
 * caller's function asked for the new pieces. If anything fails after that, the old bytes are put
 * back from memory, and the copy on disk remains for the case where that fails too.
 */
#include "ui/InPlaceWrite.h"

#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <exception>

#include "ui/PrivateFolder.h"

namespace mirelda {

namespace {

std::string Std(const QString& text) { return text.toStdString(); }

// "3fa2c1d0 interview.txt": one copy per file, so files of the same name in
// different folders keep theirs apart, and the latest save replaces it.
QString CopyName(const QString& path) {
  const QByteArray digest = QCryptographicHash::hash(QFile::encodeName(path), QCryptographicHash::Sha256);
  return QString::fromLatin1(digest.toHex().left(8)) + QLatin1Char(' ') + QFileInfo(path).fileName();
}

bool KeepCopy(const QString& copyPath, const QByteArray& bytes) {
  QSaveFile copy(copyPath);
  // Permissions are narrowed while the copy is still empty. Since commit comes last, a step that
  // fails leaves an earlier copy of the same name as it was.
  return copy.open(QIODevice::WriteOnly) && copy.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) &&
         copy.write(bytes) == bytes.size() && copy.commit();
}

// Everything written is on the disk, or the write has failed: a full disk
// may only tell at the flush or at the sync.
bool Finish(QFile& file) { return file.flush() && ::fsync(file.handle()) == 0; }

bool PutBack(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size() && Finish(file);
}

}  // namespace

QString WriteInPlace(const QString& path, const QString& previousFolder,
                     const std::function<void(const PieceSink&)>& write) {
  const std::string cannotCreate = "Cannot create file " + Std(path);
  QFile file(path);
  // WriteOnly would empty the file at opening, before its old bytes are read. A missing file is
  // created here, and its previous version is then empty.
  if (!file.open(QIODevice::ReadWrite)) throw Error(cannotCreate);
  const QByteArray previous = file.readAll();
  // readAll has no failure result of its own, so without this check a partial read would be kept
  // as the whole previous version.
  if (file.error() != QFileDevice::NoError) throw Error(cannotCreate);

  const QString copyPath = QDir(previousFolder).filePath(CopyName(path));
  if (!MakePrivateFolder(previousFolder) || !KeepCopy(copyPath, previous)) {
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
  } catch (...) {
    // Closed before PutBack opens the same path, so bytes still buffered from the failed write
    // cannot land on the restored ones.
    file.close();
    if (PutBack(path, previous)) throw;
    std::string message = "Stream write error";
    try {
      // Thrown again only to read its text; an exception of another type keeps the general
      // message.
      throw;
    } catch (const std::exception& error) {
      message = error.what();
    } catch (...) {
    }
    throw FileLeftDamaged(message + ". " + Std(path) + " could not be put back as it was; its previous version is kept in " +
                          Std(copyPath));
  }
  return copyPath;
}

}  // namespace mirelda
