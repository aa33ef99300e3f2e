/*
 * Reads and writes the user's choices through a short-lived QSettings object made anew in each
 * method, so nothing is cached here and no call has to come before another. QSettings objects for
 * the same file share their data within the process, so a value written by one method is what the
 * next read returns. Writers store what they are given, cut down to the folder for file paths.
 * Checks sit in the readers, since the file can be edited by hand between runs: a value that is
 * missing or unusable there turns into a default, an empty string or the nearest allowed number.
 */
#include "session/RememberedChoices.h"

#include <algorithm>
#include <array>

#include <QFileInfo>
#include <QSettings>

#include "playback/StripSpan.h"
#include "transcript/Snippets.h"

namespace mirelda {

namespace {

// The part before the slash is the group a value is filed under. Values from earlier runs are
// found by the exact text of these keys, so a renamed key silently loses the user's choice and its
// reader falls back as if none had been made.
constexpr const char* kSoundFolderKey = "folders/sound";
constexpr const char* kTranscriptFolderKey = "folders/transcript";
// The format is kept as its pattern, "[hh:mm:ss]", readable in the file.
constexpr const char* kTimestampFormatKey = "timestamps/format";
constexpr const char* kRecordingStartKey = "timestamps/recordingStartMs";
constexpr const char* kFragmentsAtPausesKey = "playback/fragmentsAtPauses";
constexpr const char* kSpellingOnKey = "spelling/checkAsYouType";
constexpr const char* kSpellingLanguageKey = "spelling/language";
constexpr const char* kExportFolderKey = "folders/export";
constexpr const char* kWaveformShownKey = "view/waveform";
constexpr const char* kVideoShownKey = "view/video";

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
  // The length goes along because a string_view need not end in a null character.
  Settings().setValue(QString::fromLatin1(kTimestampFormatKey),
                      QString::fromLatin1(pattern.data(), static_cast<qsizetype>(pattern.size())));
}

std::int64_t RememberedChoices::RecordingStart() const {
  bool isNumber = false;
  // A missing key gives an invalid QVariant, which leaves isNumber false just as text such as
  // "abc" does.
  const qlonglong ms = Settings().value(QString::fromLatin1(kRecordingStartKey)).toLongLong(&isNumber);
  // A value out of range is dropped, not moved to the nearest limit: -5 gives 0, and so does
  // kLongestTimestampMs + 1.
  return isNumber && ms >= 0 && ms <= kLongestTimestampMs ? ms : 0;
}

void RememberedChoices::RememberRecordingStart(std::int64_t ms) {
  Settings().setValue(QString::fromLatin1(kRecordingStartKey), static_cast<qlonglong>(ms));
}

// A value typed by hand follows QVariant's rule for text: empty, "0" and "false" mean off,
// anything else on. The other on/off choices here are read the same way.
bool RememberedChoices::FragmentsAtPauses() const {
  return Settings().value(QString::fromLatin1(kFragmentsAtPausesKey), false).toBool();
}

void RememberedChoices::RememberFragmentsAtPauses(bool on) {
  Settings().setValue(QString::fromLatin1(kFragmentsAtPausesKey), on);
}

// A folder removed or unmounted since would open the dialog on nothing.
QString RememberedChoices::ExistingFolder(const char* key) {
  const QString folder = Settings().value(QString::fromLatin1(key)).toString();
  // The empty check covers a key never written; isDir also turns away a path that now names a
  // plain file.
  if (folder.isEmpty() || !QFileInfo(folder).isDir()) return {};
  return folder;
}

// Expects the path of a file, as its last part is cut off: "/a/b/c.wav" stores "/a/b", and a
// folder "/a/b" would store "/a". A relative path is resolved against the current directory, so
// the stored folder still holds in a run started elsewhere.
void RememberedChoices::RememberFolderOf(const char* key, const QString& path) {
  Settings().setValue(QString::fromLatin1(key), QFileInfo(path).absolutePath());
}

namespace {
// A pedal's choice is kept as the name it shows, so the file reads as the
// dialog does.
QString PedalChoiceKey(int place) {
  // Indexed by place, so the order is part of the file's format. at() throws std::out_of_range for
  // a place outside 0 to 3; a negative one becomes a huge index in the cast and throws too.
  static constexpr std::array<const char*, 4> kPlaces{"left", "middle", "right", "fourth"};
  return QStringLiteral("pedals/%1").arg(QString::fromLatin1(kPlaces.at(static_cast<std::size_t>(place))));
}
}  // namespace

QString RememberedChoices::PedalChoiceName(int place) const {
  return Settings().value(PedalChoiceKey(place)).toString();
}

void RememberedChoices::RememberPedalChoice(int place, const QString& name) {
  Settings().setValue(PedalChoiceKey(place), name);
}

QStringList RememberedChoices::Snippets() const {
  QSettings settings = Settings();
  QStringList snippets;
  for (std::size_t i = 0; i < kSnippetCount; ++i) {
    // Keys count from 1, as the shortcuts do: index 0 is "snippets/1".
    const QString key = QStringLiteral("snippets/%1").arg(i + 1);
    // Asks contains() instead of testing for empty text, because a stored empty snippet is a
    // choice and must not bring the default back.
    snippets << (settings.contains(key) ? settings.value(key).toString()
                                        : QString::fromStdString(kDefaultSnippets.at(i)));
  }
  return snippets;
}

void RememberedChoices::RememberSnippets(const QStringList& snippets) {
  QSettings settings = Settings();
  for (std::size_t i = 0; i < kSnippetCount; ++i) {
    // value() gives an empty string past the end of a short list, so snippets left out are stored
    // as emptied and their defaults do not return. Entries beyond kSnippetCount are ignored.
    settings.setValue(QStringLiteral("snippets/%1").arg(i + 1), snippets.value(static_cast<qsizetype>(i)));
  }
}

bool RememberedChoices::SpellingOn() const {
  return Settings().value(QString::fromLatin1(kSpellingOnKey), true).toBool();
}

void RememberedChoices::RememberSpellingOn(bool on) { Settings().setValue(QString::fromLatin1(kSpellingOnKey), on); }

QString RememberedChoices::SpellingLanguage() const {
  return Settings().value(QString::fromLatin1(kSpellingLanguageKey)).toString();
}

void RememberedChoices::RememberSpellingLanguage(const QString& tag) {
  Settings().setValue(QString::fromLatin1(kSpellingLanguageKey), tag);
}

namespace {

constexpr const char* kLouderKey = "sound/louderDb";
constexpr const char* kEvenOutKey = "sound/evenOut";
constexpr const char* kNoiseKey = "sound/noiseReduction";
constexpr const char* kChannelsKey = "sound/channels";
constexpr const char* kStepBackKey = "sound/stepBackSeconds";

// The choices are kept by name, readable and stable in the file.
constexpr std::array<const char*, 3> kNoiseNames{"off", "moderate", "strong"};
constexpr std::array<const char*, 3> kChannelNames{"both", "left", "right"};

// The index of a name is cast straight to the enumerator, so each name list must stay in the order
// of its enum's values. "strong" is at index 2 and gives the enumerator of value 2. The comparison
// is case-sensitive; a missing or unknown name such as "Strong" gives value 0.
template <class Choice>
Choice Named(const QString& name, const std::array<const char*, 3>& names) {
  for (std::size_t i = 0; i < names.size(); ++i)
    if (name == QLatin1String(names[i])) return static_cast<Choice>(i);
  return static_cast<Choice>(0);
}

template <class Choice>
QString NameOf(Choice choice, const std::array<const char*, 3>& names) {
  // An enumerator without a name in the list makes at() throw, so a new one needs its name added
  // and the array size raised here and in Named.
  return QString::fromLatin1(names.at(static_cast<std::size_t>(choice)));
}

}  // namespace

SoundChoices RememberedChoices::ChosenSound() const {
  const QSettings settings = Settings();
  SoundChoices choices;
  choices.louderDb = settings.value(QString::fromLatin1(kLouderKey), 0).toInt();
  choices.evenOut = settings.value(QString::fromLatin1(kEvenOutKey), false).toBool();
  choices.noise = Named<NoiseReduction>(settings.value(QString::fromLatin1(kNoiseKey)).toString(), kNoiseNames);
  choices.channels = Named<ChannelChoice>(settings.value(QString::fromLatin1(kChannelsKey)).toString(), kChannelNames);
  choices.stepBackSeconds = settings.value(QString::fromLatin1(kStepBackKey), 0).toInt();
  // Numbers are limited only here, after reading; RememberSound writes them as they come.
  return choices.Clamped();
}

void RememberedChoices::RememberSound(const SoundChoices& choices) {
  QSettings settings = Settings();
  settings.setValue(QString::fromLatin1(kLouderKey), choices.louderDb);
  settings.setValue(QString::fromLatin1(kEvenOutKey), choices.evenOut);
  settings.setValue(QString::fromLatin1(kNoiseKey), NameOf(choices.noise, kNoiseNames));
  settings.setValue(QString::fromLatin1(kChannelsKey), NameOf(choices.channels, kChannelNames));
  settings.setValue(QString::fromLatin1(kStepBackKey), choices.stepBackSeconds);
}
QString RememberedChoices::ExportFolder() const { return ExistingFolder(kExportFolderKey); }
void RememberedChoices::RememberExportFile(const QString& path) { RememberFolderOf(kExportFolderKey, path); }

bool RememberedChoices::WaveformShown() const {
  return Settings().value(QString::fromLatin1(kWaveformShownKey), false).toBool();
}
void RememberedChoices::RememberWaveformShown(bool on) {
  Settings().setValue(QString::fromLatin1(kWaveformShownKey), on);
}
bool RememberedChoices::VideoShown() const {
  return Settings().value(QString::fromLatin1(kVideoShownKey), false).toBool();
}
void RememberedChoices::RememberVideoShown(bool on) { Settings().setValue(QString::fromLatin1(kVideoShownKey), on); }

constexpr const char* kWaveformSpanKey = "view/waveformSpanMs";

// Unlike RecordingStart, a number out of range moves to the nearer limit. Only a missing key or
// text that is no number gives the default.
std::int64_t RememberedChoices::WaveformSpanMs() const {
  bool isNumber = false;
  const qlonglong ms = Settings().value(QString::fromLatin1(kWaveformSpanKey)).toLongLong(&isNumber);
  if (!isNumber) return StripSpan::kDefaultMs;
  return std::clamp<std::int64_t>(ms, StripSpan::kShortestMs, StripSpan::kLongestMs);
}
void RememberedChoices::RememberWaveformSpanMs(std::int64_t spanMs) {
  Settings().setValue(QString::fromLatin1(kWaveformSpanKey), static_cast<qlonglong>(spanMs));
}

}  // namespace mirelda
