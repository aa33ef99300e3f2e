/*
 * Covers the steps between a program start and the opening of files, without a window: arguments
 * become absolute paths, or an exit code with text to print; each path gets a kind; and the list
 * of kinds decides which file is the sound, which the transcript and which are left over. Parsing
 * and planning are tested on plain values, while the kind tests need real files and the desktop
 * entry.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMimeDatabase>
#include <QTemporaryDir>

#include "tests/ui/WavFile.h"
#include "ui/BuildSettings.h"
#include "ui/CommandLine.h"
#include "ui/FileKind.h"
#include "ui/OpeningPlan.h"

namespace mirelda {
namespace {

// The folder the program is taken to run from. Parsing receives it as a parameter, so the results
// do not depend on where the tests run.
const QString kHere = QStringLiteral("/home/ann/work");

// Puts the program's name first, as in argv, so that the cases list only what follows it.
CommandLine Parse(const QStringList& arguments) {
  return ParseCommandLine(QStringList{QStringLiteral("mirelda")} + arguments, kHere);
}

TEST(CommandLineTest, FileArgumentsBecomeAbsolutePathsInTheOrderGiven) {
  struct Case {
    const char* name;
    QStringList arguments;
    QStringList files;
  };
  // Only a full file URI is decoded: %C3%AB becomes ë and %25 becomes %, while file:notes.txt,
  // with no slashes after the colon, stays a relative name. After "--" a leading dash no longer
  // makes an option.
  const Case cases[] = {
      {"None", {}, {}},
      {"Relative", {"talk.mp3", "notes.txt"}, {kHere + "/talk.mp3", kHere + "/notes.txt"}},
      {"OtherOrder", {"notes.txt", "talk.mp3"}, {kHere + "/notes.txt", kHere + "/talk.mp3"}},
      {"Absolute", {"/srv/a.wav"}, {"/srv/a.wav"}},
      {"DotsCleaned", {"./in/../notes.txt"}, {kHere + "/notes.txt"}},
      {"OddNames",
       {QString::fromUtf8("Zoë's talk #1 (100%).ogg"), QString::fromUtf8("заметки.txt")},
       {kHere + QString::fromUtf8("/Zoë's talk #1 (100%).ogg"), kHere + QString::fromUtf8("/заметки.txt")}},
      // A name that only looks encoded is taken as it is.
      {"PercentInAPath", {"a%20b.txt"}, {kHere + "/a%20b.txt"}},
      {"FileUri",
       {"file:///srv/talks/Zo%C3%AB%27s%20talk%20%231%20(100%25).ogg"},
       {QString::fromUtf8("/srv/talks/Zoë's talk #1 (100%).ogg")}},
      {"FileUriOfLocalhost", {"file://localhost/srv/a.wav"}, {"/srv/a.wav"}},
      {"FileUriAnyCase", {"FILE:///srv/a.wav"}, {"/srv/a.wav"}},
      {"NameThatStartsLikeAUri", {"file:notes.txt"}, {kHere + "/file:notes.txt"}},
      {"AfterDoubleDash", {"--", "-notes.txt"}, {kHere + "/-notes.txt"}},
      // Qt's own options are left for QApplication, with their values.
      {"QtOptions",
       {"-platform", "offscreen", "talk.mp3", "-style=Fusion", "--reverse", "-qwindowtitle", "x"},
       {kHere + "/talk.mp3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CommandLine line = Parse(c.arguments);
    EXPECT_FALSE(line.exitCode.has_value());
    EXPECT_EQ(line.files, c.files);
    EXPECT_TRUE(line.standardOutput.isEmpty());
    EXPECT_TRUE(line.standardError.isEmpty());
  }
}

// Help wins over a file on the same line: files stays empty although talk.mp3 was given.
TEST(CommandLineTest, HelpAndVersionPrintToStandardOutputAndExitZero) {
  for (const char* option : {"--help", "-h"}) {
    SCOPED_TRACE(option);
    const CommandLine line = Parse({QString::fromLatin1(option), "talk.mp3"});
    // exitCode is an optional, and an empty one is unequal to 0, so this also fails when no exit
    // is asked for.
    EXPECT_EQ(line.exitCode, 0);
    EXPECT_TRUE(line.standardOutput.startsWith("Usage: mirelda [options] [SOUND] [TRANSCRIPT]\n"));
    EXPECT_TRUE(line.standardOutput.contains("--version"));
    EXPECT_FALSE(line.standardOutput.contains("platform")) << "Qt's options stay out of the help";
    EXPECT_TRUE(line.standardError.isEmpty());
    EXPECT_TRUE(line.files.isEmpty());
  }
  for (const char* option : {"--version", "-v"}) {
    SCOPED_TRACE(option);
    const CommandLine line = Parse({QString::fromLatin1(option)});
    EXPECT_EQ(line.exitCode, 0);
    EXPECT_EQ(line.standardOutput, QStringLiteral("Mirelda %1\n").arg(kVersion));
    EXPECT_TRUE(line.standardError.isEmpty());
  }
}

TEST(CommandLineTest, UsageErrorsPrintAShortUsageToStandardErrorAndExitTwo) {
  // The last case ends with -platform and no value. Though Qt's options are left for QApplication,
  // parsing must know which of them take a value, or it would take that value for a file.
  const std::pair<QStringList, QString> cases[] = {
      {{"--bogus", "talk.mp3"}, "Unknown option 'bogus'"},
      {{"-x"}, "Unknown option 'x'"},
      {{"talk.mp3", "-platform"}, "Missing value after '-platform'"},
  };
  for (const auto& [arguments, message] : cases) {
    SCOPED_TRACE(arguments.join(' ').toStdString());
    const CommandLine line = Parse(arguments);
    EXPECT_EQ(line.exitCode, 2);
    EXPECT_TRUE(line.standardError.contains(message)) << line.standardError.toStdString();
    EXPECT_TRUE(line.standardError.contains("Usage: mirelda [options] [SOUND] [TRANSCRIPT]"));
    EXPECT_LE(line.standardError.count('\n'), 3) << "short";
    EXPECT_TRUE(line.standardOutput.isEmpty());
    EXPECT_TRUE(line.files.isEmpty());
  }
}

TEST(OpeningPlanTest, OpensTheFirstSoundAndTheFirstTranscriptInEitherOrder) {
  using K = FileKind;
  using Index = std::optional<std::size_t>;
  // Indexes count from 0 in the order of kinds. They are optional because 0 is a valid place and
  // cannot mean "none".
  struct Case {
    const char* name;
    std::vector<FileKind> kinds;
    Index sound;
    Index transcript;
    std::vector<std::size_t> leftOver;
    bool opensAll;
  };
  // With two transcripts and then a sound, the sound is 2, the transcript is 0 and index 1 is left
  // over. In these cases opensAll is true just when something is opened and nothing is left over,
  // so an empty list gives false.
  const Case cases[] = {
      {"Nothing", {}, {}, {}, {}, false},
      {"Sound", {K::Sound}, 0, {}, {}, true},
      {"Transcript", {K::Transcript}, {}, 0, {}, true},
      {"SoundThenTranscript", {K::Sound, K::Transcript}, 0, 1, {}, true},
      {"TranscriptThenSound", {K::Transcript, K::Sound}, 1, 0, {}, true},
      {"TwoSounds", {K::Sound, K::Sound}, 0, {}, {1}, false},
      {"TwoTranscriptsAndASound", {K::Transcript, K::Transcript, K::Sound}, 2, 0, {1}, false},
      {"Folder", {K::Unopenable}, {}, {}, {0}, false},
      {"SoundAndFolder", {K::Unopenable, K::Sound}, 1, {}, {0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const OpeningPlan plan = PlanOpening(c.kinds);
    EXPECT_EQ(plan.sound, c.sound);
    EXPECT_EQ(plan.transcript, c.transcript);
    EXPECT_EQ(plan.leftOver, c.leftOver);
    EXPECT_EQ(plan.OpensAll(), c.opensAll);
  }
}

// The kind comes from what a file holds, and from its name where it holds
// nothing telling or does not exist.
TEST(FileKindTest, TextIsATranscriptFoldersCannotBeOpenedAndTheRestIsSound) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // Returns the full path for the table below. It checks with EXPECT, as ASSERT needs a function
  // that returns void. The file is closed when the lambda ends, so its bytes are written before
  // KindOfFile looks at them.
  auto write = [&](const QString& name, const QByteArray& bytes) {
    QFile file(dir.filePath(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return file.fileName();
  };
  const QString wav = dir.filePath(QStringLiteral("talk.wav"));
  testing::WriteToneWav(wav.toStdString(), 200);
  const QString wavWithoutName = dir.filePath(QStringLiteral("recording"));
  ASSERT_TRUE(QFile::copy(wav, wavWithoutName));
  // The name ends like a text file's, to show that being a folder outweighs the name.
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.txt")));

  // The Latin-1 bytes are not valid UTF-8 and must still count as text. The binary bytes are given
  // with their length of 8, since the first is zero and the array would otherwise be empty.
  const std::pair<QString, FileKind> cases[] = {
      {wav, FileKind::Sound},
      {wavWithoutName, FileKind::Sound},
      {write(QString::fromUtf8("заметки #1.txt"), "Hello\r\n"), FileKind::Transcript},
      {write(QStringLiteral("notes"), "Plain words without a name that says text.\n"), FileKind::Transcript},
      {write(QStringLiteral("latin1"), "caf\xE9 cr\xE8me\r\n"), FileKind::Transcript},
      {write(QStringLiteral("empty"), ""), FileKind::Transcript},
      {write(QStringLiteral("talk.srt"), "1\n00:00:01,000 --> 00:00:02,000\nHi\n"), FileKind::Transcript},
      {write(QStringLiteral("binary"), QByteArray("\x00\x01\x02\x03\xFF\xFE\x00\x10", 8)), FileKind::Sound},
      {dir.filePath(QStringLiteral("missing.txt")), FileKind::Transcript},
      {dir.filePath(QStringLiteral("missing.mp3")), FileKind::Sound},
      {dir.filePath(QStringLiteral("folder.txt")), FileKind::Unopenable},
  };
  for (const auto& [path, kind] : cases) {
    EXPECT_EQ(KindOfFile(path), kind) << QFileInfo(path).fileName().toStdString();
  }
}

// The desktop offers Mirelda for these types; a file of each, known by its
// name only, must be opened as the kind it is: text/plain as the transcript,
// the sound and video types as the sound.
TEST(FileKindTest, EveryTypeTheDesktopEntryDeclaresIsOpenedAsItsKind) {
  QFile entry(QStringLiteral(MIRELDA_DESKTOP_FILE));
  ASSERT_TRUE(entry.open(QIODevice::ReadOnly | QIODevice::Text));
  QStringList types;
  for (const QByteArray& line : entry.readAll().split('\n')) {
    // Skips the 9 characters of "MimeType=". SkipEmptyParts drops the empty name after a closing
    // semicolon, so "a/b;c/d;" gives two names.
    if (line.startsWith("MimeType=")) types = QString::fromUtf8(line.mid(9)).split(';', Qt::SkipEmptyParts);
  }
  // Without these two checks, an entry with no MimeType line would leave the loop below nothing to
  // test, and the test would pass.
  ASSERT_TRUE(types.contains("text/plain"));
  ASSERT_GT(types.size(), 10);
  const QMimeDatabase database;
  for (const QString& name : types) {
    SCOPED_TRACE(name.toStdString());
    const QMimeType type = database.mimeTypeForName(name);
    ASSERT_TRUE(type.isValid());
    EXPECT_EQ(type.name(), name) << "an alias; the canonical name is " << type.name().toStdString();
    const bool isText = name == QStringLiteral("text/plain");
    EXPECT_TRUE(name.startsWith(QStringLiteral("audio/")) || name.startsWith(QStringLiteral("video/")) || isText);
    // inherits() is true for the type itself and for types derived from it, so a sound type
    // derived from text/plain would fail here.
    EXPECT_EQ(type.inherits(QStringLiteral("text/plain")), isText);
    // Some types (audio/webm) are known by their content only.
    if (type.preferredSuffix().isEmpty()) continue;
    const QString file = QStringLiteral("/nonexistent/file.") + type.preferredSuffix();
    EXPECT_EQ(KindOfFile(file), isText ? FileKind::Transcript : FileKind::Sound) << file.toStdString();
  }
}

}  // namespace
}  // namespace mirelda
