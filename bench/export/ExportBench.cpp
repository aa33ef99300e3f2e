// A 20 MB transcript with a timestamp every 10 seconds of the recording,
// exported from the real window (shown on the offscreen platform) to each
// of the four formats, File, Export as the menu runs it: the middle of
// three runs of each, beside the plain Save of the same transcript in the
// same window as the anchor. Also prints the steps alone (cues, writers,
// documents) and the longest time the window went without answering while
// an export ran.

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "bench/common/Figure.h"
#include "bench/common/Measures.h"
#include "tests/support/FakeAudioPlayer.h"
#include "tests/ui/FakeDialogs.h"
#include "tests/ui/WindowKit.h"
#include "tests/ui/SettingsSandbox.h"
#include "transcript/Timestamps.h"
#include "transcript/export/Cues.h"
#include "transcript/export/SubtitleWriters.h"
#include "session/QtTranscriptFiles.h"
#include "ui/Unit1.h"
#include "ui/export/DocxWriter.h"
#include "ui/export/ExportCommands.h"
#include "ui/export/OdtWriter.h"

namespace {

using mirelda::bench::Median;
using mirelda::bench::SecondsOf;

constexpr std::size_t kTranscriptBytes = 20'000'000;
constexpr std::int64_t kStampEveryMs = 10'000;
constexpr int kRuns = 3;

// Two speakers taking turns, a timestamp before each turn, about ten
// seconds of speech (25 words) between two timestamps, a line break inside
// some turns; CR LF as a saved transcript has them.
std::string MakeTranscript(std::size_t size) {
  static const char* const kWords[] = {"the",  "speaker", "said",   "that", "caf\xC3\xA9", "we",
                                       "will", "meet",    "again",  "on",   "Monday",      "na\xC3\xAFve",
                                       "and",  "then",    "record", "it",   "tomorrow",    "r\xC3\xA9sum\xC3\xA9"};
  std::string text;
  text.reserve(size + 400);
  std::size_t word = 0;
  for (std::int64_t turn = 0; text.size() < size; ++turn) {
    text += mirelda::FormatTimestamp(turn * kStampEveryMs, mirelda::TimestampFormat::Brackets);
    text += turn % 2 == 0 ? " Anna: " : " Speaker 2: ";
    for (int w = 0; w < 25; ++w, ++word) {
      text += kWords[(word * 7) % std::size(kWords)];
      text += (w == 12 && turn % 3 == 0) ? "\r\n" : " ";
    }
    text += "\r\n";
  }
  return text;
}

struct Format {
  mirelda::ExportFormat format;
  const char* name;
  const char* extension;
  double target;
};

constexpr Format kFormats[] = {
    {mirelda::ExportFormat::SubRip, "SRT", "srt", 1.0},
    {mirelda::ExportFormat::WebVtt, "WebVTT", "vtt", 1.0},
    {mirelda::ExportFormat::OpenDocument, "ODT", "odt", 1.0},
    {mirelda::ExportFormat::Word, "DOCX", "docx", 5.0},
};

void Step(const char* name, double seconds) { std::printf("  %-40s %8.0f ms\n", name, seconds * 1000); }

// The steps of each export alone, off the window.
void Steps(const std::string& text) {
  std::printf("steps alone:\n");
  mirelda::CueList list;
  Step("cues from the text", SecondsOf([&] { list = mirelda::MakeCues(text, {}); }));
  std::printf("  (%zu cues)\n", list.cues.size());
  std::size_t bytes = 0;
  const mirelda::PieceSink count = [&](std::string_view piece) { bytes += piece.size(); };
  Step("SubRip writer", SecondsOf([&] { mirelda::WriteSubRip(list.cues, count); }));
  Step("WebVTT writer", SecondsOf([&] { mirelda::WriteWebVtt(list.cues, count); }));
  std::string document;
  Step("ODT bytes", SecondsOf([&] { document = mirelda::OdtBytes(text, "day.wav (08:00:00)"); }));
  std::printf("  (ODT %.1f MB)\n", static_cast<double>(document.size()) / 1e6);
  Step("DOCX bytes", SecondsOf([&] { document = mirelda::DocxBytes(text, "day.wav (08:00:00)"); }));
  std::printf("  (DOCX %.1f MB)\n\n", static_cast<double>(document.size()) / 1e6);
}

// The longest gap between two timer events on the window's thread while
// `work` runs there: how long the window went without answering.
double LongestPause(const std::function<void()>& work) {
  QElapsedTimer since;
  qint64 longest = 0;
  QTimer timer;
  timer.setTimerType(Qt::PreciseTimer);
  QObject::connect(&timer, &QTimer::timeout, [&] {
    longest = std::max(longest, since.restart());
  });
  since.start();
  timer.start(5);
  work();
  longest = std::max(longest, since.elapsed());
  return static_cast<double>(longest) / 1000;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QTemporaryDir folder;
  qputenv("XDG_STATE_HOME", folder.filePath(QStringLiteral("state")).toLocal8Bit());
  QApplication app(argc, argv);
  mirelda::testing::SettingsSandbox settings;

  const std::string text = MakeTranscript(kTranscriptBytes);
  const QString transcript = folder.filePath(QStringLiteral("day.txt"));
  mirelda::QtTranscriptFiles().WriteAll(transcript.toStdString(), text);
  std::printf("transcript: %zu bytes, a timestamp every %lld s\n\n", text.size(),
              static_cast<long long>(kStampEveryMs / 1000));
  Steps(text);

  mirelda::testing::FakeAudioPlayer player;
  player.AddSound("/sounds/day.wav", 1'400'000'000);
  mirelda::testing::FakeDialogs dialogs;
  mirelda::testing::WindowKit kit(dialogs);
  mirelda::TForm1 form(kit.Parts(player));
  form.Timer1->stop();
  form.show();
  form.OpenSoundFile(QStringLiteral("/sounds/day.wav"));
  form.OpenTranscriptFile(transcript);
  QApplication::processEvents();

  std::vector<double> saves;
  for (int run = 0; run < kRuns; ++run) saves.push_back(SecondsOf([&] { form.Save1Click(); }));
  const double save = Median(saves);
  const std::string anchor = "save " + mirelda::bench::Fixed(save * 1000, 0, "ms");
  std::printf("%-36s %8.0f ms (anchor)\n", "plain save of the transcript", save * 1000);

  for (const Format& format : kFormats) {
    std::vector<double> seconds;
    double pause = 0;
    const QString target = folder.filePath(QStringLiteral("day.") + QLatin1String(format.extension));
    for (int run = 0; run < kRuns; ++run) {
      dialogs.saveAnswers.push_back(target);
      pause = std::max(pause, LongestPause([&] {
                         seconds.push_back(SecondsOf([&] {
                           // Export returns at once; the file is written when the window hears so.
                           form.Exports->Export(format.format);
                           while (form.Exports->Exporting()) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
                         }));
                       }));
    }
    if (!dialogs.errors.empty()) std::printf("ERROR: %s\n", dialogs.errors.front().toStdString().c_str());
    const double median = Median(seconds);
    const bool met = median <= format.target;
    std::printf("%-36s %8.0f ms   target %.0f ms: %s   %.1fx the save; window unanswered at most %.0f ms\n",
                (std::string("export ") + format.name).c_str(), median * 1000, format.target * 1000,
                met ? "met" : "MISSED", median / save, pause * 1000);
    mirelda::bench::PrintFigure(std::string("export 20 MB: ") + format.name,
                                mirelda::bench::Fixed(median * 1000, 0, "ms"),
                                "<= " + mirelda::bench::Fixed(format.target * 1000, 0, "ms"), met ? "pass" : "FAIL",
                                anchor, mirelda::bench::Fixed(median / save, 1, "x"));
  }
  return 0;
}
