// Exported files read back by other programs' readers: GStreamer's and
// FFmpeg's subtitle parsers, and pandoc for the documents.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cmath>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "transcript/export/Cues.h"
#include "transcript/export/SubtitleWriters.h"
#include "ui/export/DocxWriter.h"
#include "ui/export/OdtWriter.h"

namespace mirelda {
namespace {

// Speakers, a cue split by length, a long line wrapped, a mid-line stamp, a
// clock time in running text, markup characters and accents.
const std::string kTranscript =
    "Interview notes, not for the subtitles\n"
    "[00:00:01.5] Anna: Welcome & thanks for coming <today>.\n"
    "Second line of hers\n"
    "a third, which goes into a cue of its own\n"
    "[00:00:06] Bob: caf\xC3\xA9 na\xC3\xAFve r\xC3\xA9sum\xC3\xA9 (00:00:08) and then we met at 10:30\n"
    "\n"
    "[00:00:12] Q: a long line of words that the subtitles wrap at forty-two characters and split\n";
constexpr std::int64_t kSoundMs = 20'000;

QGuiApplication& App() {
  static int argc = 1;
  static char name[] = "export-readers";
  static char* argv[] = {name, nullptr};
  static QGuiApplication* app = new QGuiApplication(argc, argv);
  return *app;
}

struct Timing {
  double start;
  double duration;
};

std::vector<Timing> TimingsOf(const std::vector<Cue>& cues) {
  std::vector<Timing> timings;
  for (const Cue& cue : cues) {
    timings.push_back({static_cast<double>(cue.startMs) / 1000, static_cast<double>(cue.endMs - cue.startMs) / 1000});
  }
  return timings;
}

void ExpectSameTimings(const std::vector<Timing>& read, const std::vector<Timing>& written, const std::string& who) {
  ASSERT_EQ(read.size(), written.size()) << who;
  for (std::size_t i = 0; i < read.size(); ++i) {
    EXPECT_NEAR(read[i].start, written[i].start, 0.0005) << who << " cue " << i;
    EXPECT_NEAR(read[i].duration, written[i].duration, 0.0005) << who << " cue " << i;
  }
}

class Readers : public ::testing::Test {
 protected:
  void SetUp() override { App(); }

  // The tool's standard output; skips the test when the tool is not there.
  std::optional<QString> Run(const QString& program, const QStringList& arguments) {
    if (QStandardPaths::findExecutable(program).isEmpty()) return std::nullopt;
    QProcess process;
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(30000)) << program.toStdString();
    EXPECT_EQ(process.exitCode(), 0) << program.toStdString() << ": " << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
  }

  QString Write(const QString& name, const std::string& bytes) {
    const QString path = dir_.filePath(name);
    std::ofstream(path.toStdString(), std::ios::binary) << bytes;
    return path;
  }

  template <class Writer>
  QString WriteSubtitles(const QString& name, Writer writer) {
    std::string bytes;
    writer(cues_, [&](std::string_view piece) { bytes += piece; }, {});
    return Write(name, bytes);
  }

  static double Seconds(const QString& clock) {  // h:mm:ss.nnnnnnnnn
    const QStringList parts = clock.split(u':');
    return parts[0].toDouble() * 3600 + parts[1].toDouble() * 60 + parts[2].toDouble();
  }

  QTemporaryDir dir_;
  std::vector<Cue> cues_ = MakeCues(kTranscript, {0, kSoundMs}).cues;
};

TEST_F(Readers, FfprobeAndGstreamerReadEveryCueAtItsTime) {
  ASSERT_EQ(cues_.size(), 5u);  // the fixture holds what it means to
  for (const QString& file : {WriteSubtitles("x.srt", WriteSubRip), WriteSubtitles("x.vtt", WriteWebVtt)}) {
    const std::optional<QString> probed = Run(QStringLiteral("ffprobe"),
                                              {"-v", "error", "-show_entries", "packet=pts_time,duration_time", "-of",
                                               "csv=p=0", file});
    const std::optional<QString> parsed =
        Run(QStringLiteral("gst-launch-1.0"),
            {"-v", "filesrc", "location=" + file, "!", "subparse", "!", "fakesink", "silent=false"});
    if (!probed || !parsed) GTEST_SKIP() << "needs ffprobe and gst-launch-1.0";

    std::vector<Timing> fromFfprobe;
    for (const QString& line : probed->split(u'\n', Qt::SkipEmptyParts)) {
      const QStringList fields = line.split(u',');
      fromFfprobe.push_back({fields.value(0).toDouble(), fields.value(1).toDouble()});
    }
    ExpectSameTimings(fromFfprobe, TimingsOf(cues_), "ffprobe " + file.toStdString());

    std::vector<Timing> fromGstreamer;
    static const QRegularExpression kBuffer(QStringLiteral("chain .*pts: ([0-9:.]+), duration: ([0-9:.]+)"));
    for (auto match = kBuffer.globalMatch(*parsed); match.hasNext();) {
      const QRegularExpressionMatch buffer = match.next();
      fromGstreamer.push_back({Seconds(buffer.captured(1)), Seconds(buffer.captured(2))});
    }
    ExpectSameTimings(fromGstreamer, TimingsOf(cues_), "subparse " + file.toStdString());
  }
}

TEST_F(Readers, FfmpegReadsTheTextOfEachCue) {
  // Speaker labels are text in SubRip; in WebVTT a voice tag, which FFmpeg
  // does not show. SubRip has no escapes: text in angle brackets is taken
  // for formatting there.
  struct Row {
    QString file;
    QStringList texts;
  };
  const std::vector<Row> rows = {
      {WriteSubtitles("x.srt", WriteSubRip),
       {"Anna: Welcome & thanks for coming", "Second line of hers", "Bob: caf\u00e9 na\u00efve r\u00e9sum\u00e9",
        "and then we met at 10:30"}},
      {WriteSubtitles("x.vtt", WriteWebVtt),
       {"\nWelcome & thanks for coming <today>.\r\nSecond line of hers", "\ncaf\u00e9 na\u00efve r\u00e9sum\u00e9",
        "and then we met at 10:30"}},
  };
  for (const Row& row : rows) {
    const std::optional<QString> converted =
        Run(QStringLiteral("ffmpeg"), {"-v", "error", "-i", row.file, "-f", "srt", "-"});
    if (!converted) GTEST_SKIP() << "needs ffmpeg";
    for (const QString& text : row.texts) {
      EXPECT_TRUE(converted->contains(text)) << text.toStdString() << " not in\n" << converted->toStdString();
    }
  }
}

// pandoc's plain text: paragraphs apart by blank lines.
QStringList Paragraphs(const QString& plain) {
  QStringList paragraphs;
  for (const QString& paragraph : plain.split(QStringLiteral("\n\n"), Qt::SkipEmptyParts)) {
    paragraphs << paragraph.trimmed();
  }
  return paragraphs;
}

TEST_F(Readers, PandocReadsTheDocumentsBackToTheTranscriptsLines) {
  const std::string heading = "interview.wav (00:00:20)";
  QStringList lines{QString::fromStdString(heading)};
  for (const QString& line : QString::fromStdString(kTranscript).split(u'\n')) {
    if (!line.trimmed().isEmpty()) lines << line.trimmed();
  }
  for (const QString& file : {Write("x.odt", OdtBytes(kTranscript, heading)),
                              Write("x.docx", DocxBytes(kTranscript, heading))}) {
    const std::optional<QString> plain = Run(QStringLiteral("pandoc"), {"-t", "plain", "--wrap=none", file});
    if (!plain) GTEST_SKIP() << "needs pandoc";
    EXPECT_EQ(Paragraphs(*plain).join(u'\n').toStdString(), lines.join(u'\n').toStdString()) << file.toStdString();
  }
}

}  // namespace
}  // namespace mirelda
