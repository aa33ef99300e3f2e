/*
 * Places state files under the user's own state folder and keeps them closed to other accounts;
 * WritePrivateFile makes no folder, so MakePrivateFolder has to succeed first.
 */
#include "session/PrivateFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace mirelda {

QString StateFolder(const QString& name) {
  QString base = qEnvironmentVariable("XDG_STATE_HOME");
  // XDG's base directory rules say a relative path is to be ignored.
  if (base.isEmpty() || QDir::isRelativePath(base)) base = QDir::homePath() + QStringLiteral("/.local/state");
  return base + QStringLiteral("/mirelda/") + name;
}

bool MakePrivateFolder(const QString& folder) {
  // Only missing parents are made here, with default permissions; mkdir makes the folder itself,
  // closed from the start.
  if (!QDir().mkpath(QFileInfo(folder).absolutePath())) return false;
  const QByteArray path = QFile::encodeName(folder);
  if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST) return false;
  struct stat status {};
  if (::stat(path.constData(), &status) != 0 || !S_ISDIR(status.st_mode)) return false;
  if (status.st_uid != ::geteuid()) return false;
  // An existing folder with mode 0755 becomes 0700.
  if ((status.st_mode & 077) != 0 && ::chmod(path.constData(), status.st_mode & 0700) != 0) return false;
  return true;
}

bool WritePrivateFile(const QString& path, std::string_view bytes) {
  QSaveFile file(path);
  const auto size = static_cast<qint64>(bytes.size());
  // Permissions are narrowed before the first byte is written, and without commit an earlier file
  // stays as it was.
  return file.open(QIODevice::WriteOnly) && file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) &&
         file.write(bytes.data(), size) == size && file.commit();
}

}  // namespace mirelda
