#include "ui/RememberedChoices.h"

#include <QFileInfo>
#include <QSettings>

namespace mirelda {

namespace {

constexpr const char* kSoundFolderKey = "folders/sound";
constexpr const char* kTranscriptFolderKey = "folders/transcript";

// ~/.config/mirelda/mirelda.conf, named here rather than after the
// application's title, so the file keeps its name whatever the title says.
QSettings Settings() { return QSettings(QStringLiteral("mirelda"), QStringLiteral("mirelda")); }

}  // namespace

QString RememberedChoices::SoundFolder() const { return ExistingFolder(kSoundFolderKey); }
void RememberedChoices::RememberSoundFile(const QString& path) { RememberFolderOf(kSoundFolderKey, path); }

QString RememberedChoices::TranscriptFolder() const { return ExistingFolder(kTranscriptFolderKey); }
void RememberedChoices::RememberTranscriptFile(const QString& path) {
  RememberFolderOf(kTranscriptFolderKey, path);
}

// A folder removed or unmounted since would open the dialog on nothing.
QString RememberedChoices::ExistingFolder(const char* key) {
  const QString folder = Settings().value(QString::fromLatin1(key)).toString();
  if (folder.isEmpty() || !QFileInfo(folder).isDir()) return {};
  return folder;
}

void RememberedChoices::RememberFolderOf(const char* key, const QString& path) {
  Settings().setValue(QString::fromLatin1(key), QFileInfo(path).absolutePath());
}

}  // namespace mirelda
