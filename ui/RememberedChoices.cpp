#include "ui/RememberedChoices.h"

#include <QFileInfo>
#include <QSettings>

namespace mirelda {

namespace {

constexpr const char* kSoundFolderKey = "folders/sound";
constexpr const char* kTranscriptFolderKey = "folders/transcript";
// The format is kept as its pattern, "[hh:mm:ss]", readable in the file.
constexpr const char* kTimestampFormatKey = "timestamps/format";
constexpr const char* kRecordingStartKey = "timestamps/recordingStartMs";
constexpr const char* kFragmentsAtPausesKey = "playback/fragmentsAtPauses";
constexpr const char* kExportFolderKey = "folders/export";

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

// A value edited by hand into something else counts as no choice.
TimestampFormat RememberedChoices::ChosenTimestampFormat() const {
  const QString pattern = Settings().value(QString::fromLatin1(kTimestampFormatKey)).toString();
  return TimestampFormatNamed(pattern.toStdString()).value_or(kDefaultTimestampFormat);
}

void RememberedChoices::RememberTimestampFormat(TimestampFormat format) {
  const std::string_view pattern = TimestampPattern(format);
  Settings().setValue(QString::fromLatin1(kTimestampFormatKey),
                      QString::fromLatin1(pattern.data(), static_cast<qsizetype>(pattern.size())));
}

std::int64_t RememberedChoices::RecordingStart() const {
  bool isNumber = false;
  const qlonglong ms = Settings().value(QString::fromLatin1(kRecordingStartKey)).toLongLong(&isNumber);
  return isNumber && ms >= 0 && ms <= kLongestTimestampMs ? ms : 0;
}

void RememberedChoices::RememberRecordingStart(std::int64_t ms) {
  Settings().setValue(QString::fromLatin1(kRecordingStartKey), static_cast<qlonglong>(ms));
}

bool RememberedChoices::FragmentsAtPauses() const {
  return Settings().value(QString::fromLatin1(kFragmentsAtPausesKey), false).toBool();
}

void RememberedChoices::RememberFragmentsAtPauses(bool on) {
  Settings().setValue(QString::fromLatin1(kFragmentsAtPausesKey), on);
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

QString RememberedChoices::ExportFolder() const { return ExistingFolder(kExportFolderKey); }
void RememberedChoices::RememberExportFile(const QString& path) { RememberFolderOf(kExportFolderKey, path); }

}  // namespace mirelda
