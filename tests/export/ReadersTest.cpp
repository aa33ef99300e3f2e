// Exported files read back by other programs' readers: GStreamer's and
// FFmpeg's subtitle parsers, pandoc and file(1) for the documents, and
// unzip with the OpenDocument white space rules for what pandoc blurs.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>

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
// Twenty seconds, past the last stamp of the transcript at 12 s, so the last cue has sound left to
// cover.
constexpr std::int64_t kSoundMs = 20'000;

// Made on the first call and kept until the process ends, so the tests share one application. The
// count and the argument array are static because Qt holds on to them for as long as the
// application lives.
QGuiApplication& App() {
  static int argc = 1;
  static char name[] = "export-readers";
  static char* argv[] = {name, nullptr};
  static QGuiApplication* app = new QGuiApplication(argc, argv);
  return *app;
}

// Both values are in seconds, the unit of the readers' output, whereas a Cue counts milliseconds
// and stores an end in place of a duration.
struct Timing {
  double start;
  double duration;
};

std::vector<Timing> TimingsOf(const std::vector<Cue>& cues) {
  std::vector<Timing> timings;
  for (const Cue& cue : cues) {
    // The cast comes before the division so that the fraction survives: a cue from 5000 to 7250 ms
    // becomes start 5.0 and duration 2.25.
    timings.push_back({static_cast<double>(cue.startMs) / 1000, static_cast<double>(cue.endMs - cue.startMs) / 1000});
  }
  return timings;
}

// The size check has to be fatal, since the loop indexes both lists by the length of one. It
// leaves just this helper, though: the calling test goes on with its next comparison.
void ExpectSameTimings(const std::vector<Timing>& read, const std::vector<Timing>& written, const std::string& who) {
  ASSERT_EQ(read.size(), written.size()) << who;
  for (std::size_t i = 0; i < read.size(); ++i) {
    // Half a millisecond absorbs the rounding of decimal text to double but still fails a time
    // that is one whole millisecond off.
    EXPECT_NEAR(read[i].start, written[i].start, 0.0005) << who << " cue " << i;
    EXPECT_NEAR(read[i].duration, written[i].duration, 0.0005) << who << " cue " << i;
  }
}

class Readers : public ::testing::Test {
 protected:
  void SetUp() override { App(); }

  // The tool's standard output; skips the test when the tool is not there.
  std::optional<QString> Run(const QString& program, const QStringList& arguments) {
    // A missing tool is reported as nullopt, and the skipping is left to the caller, because
    // GTEST_SKIP returns from the function it stands in. A tool that runs and fails is a test
    // failure instead, and its output is still returned.
    if (QStandardPaths::findExecutable(program).isEmpty()) return std::nullopt;
    QProcess process;
    process.start(program, arguments);
    // False both when the process could not start and when it is still running after 30 seconds.
    EXPECT_TRUE(process.waitForFinished(30000)) << program.toStdString();
    EXPECT_EQ(process.exitCode(), 0) << program.toStdString() << ": " << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
  }

  QString Write(const QString& name, const std::string& bytes) {
    const QString path = dir_.filePath(name);
    // The stream is a temporary, destroyed at the end of this statement, so the file is flushed
    // and closed before another program opens it. Binary mode keeps the CR LF line ends as the
    // writer made them.
    std::ofstream(path.toStdString(), std::ios::binary) << bytes;
    return path;
  }

  template <class Writer>
  QString WriteSubtitles(const QString& name, Writer writer) {
    std::string bytes;
    // The writer may hand its output on in several pieces, so they are joined first. The last
    // argument is spelled out because a call through a function pointer gets no default arguments.
    writer(cues_, [&](std::string_view piece) { bytes += piece; }, {});
    return Write(name, bytes);
  }

  // Needs all three parts, as it indexes them unchecked. For example 0:01:02.500000000 gives 0 +
  // 60 + 2.5 = 62.5.
  static double Seconds(const QString& clock) {  // h:mm:ss.nnnnnnnnn
    const QStringList parts = clock.split(u':');
    return parts[0].toDouble() * 3600 + parts[1].toDouble() * 60 + parts[2].toDouble();
  }

  // Each test has a directory of its own, removed with the fixture, so tests can reuse names such
  // as x.srt.
  QTemporaryDir dir_;
  // The subtitle files are written from these cues and the expected timings are taken from them
  // too, so a difference comes from the writing or the reading back, not from how the transcript
  // was cut.
  std::vector<Cue> cues_ = MakeCues(kTranscript, {0, kSoundMs}).cues;
};

TEST_F(Readers, FfprobeAndGstreamerReadEveryCueAtItsTime) {
  ASSERT_EQ(cues_.size(), 5u);  // the fixture holds what it means to
  for (const QString& file : {WriteSubtitles("x.srt", WriteSubRip), WriteSubtitles("x.vtt", WriteWebVtt)}) {
    // Prints one line per packet, start and duration parted by a comma, as in 1.500000,2.250000;
    // p=0 leaves out the section name that would otherwise come first.
    const std::optional<QString> probed = Run(QStringLiteral("ffprobe"),
                                              {"-v", "error", "-show_entries", "packet=pts_time,duration_time", "-of",
                                               "csv=p=0", file});
    // With -v and silent=false, fakesink describes each buffer it gets on standard output;
    // subparse hands it a cue as a buffer with a time and a duration.
    const std::optional<QString> parsed =
        Run(QStringLiteral("gst-launch-1.0"),
            {"-v", "filesrc", "location=" + file, "!", "subparse", "!", "fakesink", "silent=false"});
    // Leaves the whole test, so lacking either tool also skips the comparison for the one that is
    // there.
    if (!probed || !parsed) GTEST_SKIP() << "needs ffprobe and gst-launch-1.0";

    std::vector<Timing> fromFfprobe;
    for (const QString& line : probed->split(u'\n', Qt::SkipEmptyParts)) {
      const QStringList fields = line.split(u',');
      // value() yields an empty string for a missing field, which reads as 0; a malformed line
      // then shows as a wrong timing rather than an index out of range.
      fromFfprobe.push_back({fields.value(0).toDouble(), fields.value(1).toDouble()});
    }
    ExpectSameTimings(fromFfprobe, TimingsOf(cues_), "ffprobe " + file.toStdString());

    std::vector<Timing> fromGstreamer;
    // The word chain picks out the buffer messages among the other lines of the pipeline's output.
    // The dot does not match a line break, so both times come from one line.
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
  // The SubRip text stops short of <today>, which FFmpeg takes for formatting, while the WebVTT
  // row expects it back from its escapes. The line break that opens two of the WebVTT texts pins
  // them to the start of a line: a speaker label shown before them would break the match.
  const std::vector<Row> rows = {
      {WriteSubtitles("x.srt", WriteSubRip),
       {"Anna: Welcome & thanks for coming", "Second line of hers", "Bob: caf\u00e9 na\u00efve r\u00e9sum\u00e9",
        "and then we met at 10:30"}},
      {WriteSubtitles("x.vtt", WriteWebVtt),
       {"\nWelcome & thanks for coming <today>.\r\nSecond line of hers", "\ncaf\u00e9 na\u00efve r\u00e9sum\u00e9",
        "and then we met at 10:30"}},
  };
  for (const Row& row : rows) {
    // Both inputs are converted to SubRip on standard output, so one kind of text is searched
    // whatever the source format.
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
  // Splitting at pairs of line breaks can leave a stray one behind: "a\n\n\nb" splits into "a" and
  // "\nb", and the trimming below makes that "b".
  for (const QString& paragraph : plain.split(QStringLiteral("\n\n"), Qt::SkipEmptyParts)) {
    paragraphs << paragraph.trimmed();
  }
  return paragraphs;
}

TEST_F(Readers, PandocReadsTheDocumentsBackToTheTranscriptsLines) {
  const std::string heading = "interview.wav (00:00:20)";
  QStringList lines{QString::fromStdString(heading)};
  for (const QString& line : QString::fromStdString(kTranscript).split(u'\n')) {
    // Blank lines are left out because Paragraphs drops them on the other side as well. Both sides
    // are trimmed, so spaces at the ends of a line are not compared here;
    // OpenDocumentKeepsEverySpaceAndTab does that.
    if (!line.trimmed().isEmpty()) lines << line.trimmed();
  }
  for (const QString& file : {Write("x.odt", OdtBytes(kTranscript, heading)),
                              Write("x.docx", DocxBytes(kTranscript, heading))}) {
    // Without --wrap=none pandoc folds long paragraphs, and the added line breaks would make them
    // differ from the transcript's lines.
    const std::optional<QString> plain = Run(QStringLiteral("pandoc"), {"-t", "plain", "--wrap=none", file});
    if (!plain) GTEST_SKIP() << "needs pandoc";
    EXPECT_EQ(Paragraphs(*plain).join(u'\n').toStdString(), lines.join(u'\n').toStdString()) << file.toStdString();
  }
}

TEST_F(Readers, PandocSeesTheHeadingAndTheSpeakersInBold) {
  const std::string heading = "interview.wav (00:00:20)";
  for (const QString& file : {Write("x.odt", OdtBytes(kTranscript, heading)),
                              Write("x.docx", DocxBytes(kTranscript, heading))}) {
    const std::optional<QString> markdown = Run(QStringLiteral("pandoc"), {"-t", "markdown", "--wrap=none", file});
    if (!markdown) GTEST_SKIP() << "needs pandoc";
    // The line break after the heading shows that nothing follows it on its line, and the colon
    // inside the asterisks that it is bold along with the name.
    for (const char* shown : {"# interview.wav (00:00:20)\n", "**Anna:**", "**Bob:**", "**Q:**"}) {
      EXPECT_TRUE(markdown->contains(QString::fromUtf8(shown))) << shown << " not in\n" << markdown->toStdString();
    }
  }
}

TEST_F(Readers, FileTellsEachDocumentByItsFirstBytes) {
  struct Row {
    QString file;
    QString type;
  };
  const std::vector<Row> rows = {
      {Write("x.odt", OdtBytes(kTranscript, "h")), "application/vnd.oasis.opendocument.text"},
      {Write("x.docx", DocxBytes(kTranscript, "h")),
       "application/vnd.openxmlformats-officedocument.wordprocessingml.document"},
  };
  for (const Row& row : rows) {
    // --brief leaves out the file name, so the answer is the bare type and a line break, which the
    // trimming below removes.
    const std::optional<QString> type = Run(QStringLiteral("file"), {"--brief", "--mime-type", row.file});
    if (!type) GTEST_SKIP() << "needs file";
    EXPECT_EQ(type->trimmed().toStdString(), row.type.toStdString());
  }
}

// Each paragraph's and heading's text as the OpenDocument format says a
// reader shows it: spaces, tabs and line breaks in the text are one space
// together, and none at the start; <text:s text:c="n"/> is n spaces and
// <text:tab/> a tab, whatever is around them. Spaces right after those are
// taken as ignored too, the stricter of the readings readers have.
QStringList OpenDocumentParagraphs(const QString& contentXml) {
  static const QString kText = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:text:1.0");
  QStringList paragraphs;
  QString paragraph;
  bool inParagraph = false;
  // True at the start of a paragraph and after a space, a tab or one of the space elements: white
  // space met while it is true adds nothing.
  bool afterSpace = true;
  QXmlStreamReader xml(contentXml);
  while (!xml.atEnd()) {
    const QXmlStreamReader::TokenType token = xml.readNext();
    // Compares the namespace itself rather than the prefix, which a document is free to choose.
    const bool isText = xml.namespaceUri() == kText;
    const bool isParagraph = isText && (xml.name() == u"p" || xml.name() == u"h");
    if (token == QXmlStreamReader::StartElement && isParagraph) {
      paragraph.clear();
      inParagraph = true;
      afterSpace = true;
    } else if (token == QXmlStreamReader::EndElement && isParagraph) {
      paragraphs << paragraph;
      inParagraph = false;
    } else if (token == QXmlStreamReader::StartElement && isText && xml.name() == u"s") {
      const QStringView count = xml.attributes().value(kText, QStringLiteral("c"));
      // An element without a count stands for one space; toInt alone would turn the missing value
      // into 0.
      paragraph += QString(count.isEmpty() ? 1 : count.toInt(), u' ');
      afterSpace = true;
    } else if (token == QXmlStreamReader::StartElement && isText && xml.name() == u"tab") {
      paragraph += u'\t';
      afterSpace = true;
    } else if (token == QXmlStreamReader::Characters && inParagraph) {
      // Traced for "a \n b": the first space is added, the line break and second space are
      // dropped, and the result is "a b". A space at the end of the text stays, as it is added
      // when met.
      for (const QChar c : xml.text()) {
        const bool space = c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
        if (!space) paragraph += c;
        if (space && !afterSpace) paragraph += u' ';
        afterSpace = space;
      }
    }
  }
  // An error also ends the loop above, so without this check a broken file would just look like
  // one with fewer paragraphs.
  EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  return paragraphs;
}

TEST_F(Readers, OpenDocumentKeepsEverySpaceAndTab) {
  struct Row {
    const char* what;
    std::string line;
    QString shown;
  };
  const std::vector<Row> rows = {
      {"spaces inside", "a  b   c", "a  b   c"},
      {"spaces first", "   a", "   a"},
      {"spaces last", "a  ", "a  "},
      {"spaces alone", "    ", "    "},
      {"tabs", "\ta\t\tb\t", "\ta\t\tb\t"},
      {"spaces beside tabs", "a \t  b", "a \t  b"},
      {"spaces around a timestamp and a label", "  [00:00:05]   Anna:  hi", "  [00:00:05]   Anna:  hi"},
      {"markup between spaces", "x  &  <y>", "x  &  <y>"},
      {"a line saved with CR LF", "a  b\r", "a  b"},
  };
  // All rows go into one document, so a single unzip run serves them. The heading has a double
  // space of its own and comes first in the expected list.
  std::string transcript;
  QStringList shown{QStringLiteral("sound  name.wav (00:00:20)")};
  for (const Row& row : rows) {
    transcript += row.line + "\n";
    shown << row.shown;
  }
  const QString file = Write("x.odt", OdtBytes(transcript, shown.front().toStdString()));
  const std::optional<QString> content = Run(QStringLiteral("unzip"), {"-p", file, "content.xml"});
  if (!content) GTEST_SKIP() << "needs unzip";
  const QStringList read = OpenDocumentParagraphs(*content);
  // Fatal, since the lines below index by the expected size. It also catches a line split in two
  // or an extra paragraph after the final line break: nine rows and the heading make ten.
  ASSERT_EQ(read.size(), shown.size()) << content->toStdString();
  EXPECT_EQ(read.front().toStdString(), shown.front().toStdString()) << "heading";
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // Paragraph 0 is the heading, so row 0 is compared with paragraph 1.
    const auto at = static_cast<qsizetype>(i) + 1;
    EXPECT_EQ(read[at].toStdString(), shown[at].toStdString()) << rows[i].what;
  }
}

}  // namespace
}  // namespace mirelda
