// Recovery copies of a 20 MB transcript in the real window (offscreen): how
// long the window is held up taking the text for each copy, how long the
// background thread takes to encode and write it, and how late the
// window's one-second tick gets while copies are being written, compared
// with the same run without copies. Prints each figure against its target.

#include "bench/common/Figure.h"
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/FakeAudioPlayer.h"
#include "tests/ui/FakeDialogs.h"
#include "tests/ui/WindowKit.h"
#include "tests/ui/SettingsSandbox.h"
#include "ui/Unit1.h"
#include "ui/controls/Memo.h"

namespace {

using namespace std::chrono_literals;

constexpr int kTranscriptChars = 20'000'000;
constexpr int kPhaseSeconds = 20;
constexpr auto kShortInterval = 2s;
constexpr double kSnapshotTargetMs = 250;
constexpr double kExtraLatenessTargetMs = 50;

// Dictation-like text: short words, some accented letters, a paragraph
// break every few lines.
QString MakeTranscript(int size) {
  static const char* const kWords[] = {"the",  "speaker", "said",  "that", "caf\xC3\xA9", "we",
                                       "will", "meet",    "again", "on",   "Monday",      "na\xC3\xAFve"};
  std::string text;
  text.reserve(static_cast<std::size_t>(size) + 200);
  std::size_t word = 0;
  std::size_t line = 0;
  while (text.size() < static_cast<std::size_t>(size)) {
    for (std::size_t w = 0; w < 14; ++w) {
      text += kWords[(word * 7 + w) % std::size(kWords)];
      text += ' ';
      ++word;
    }
    text += (++line % 5 == 0) ? "\n\n" : "\n";
  }
  return QString::fromStdString(text).left(size);
}

double Ms(std::chrono::microseconds us) { return static_cast<double>(us.count()) / 1000.0; }

struct PhaseFigures {
  double maxTickLatenessMs = 0;   // how much later than 1000 ms after the previous tick
  double maxLoopStallMs = 0;      // the longest the event loop did not answer
  std::vector<mirelda::CopyTimings> copies;
};

// Runs the event loop for `seconds`, typing a letter every second between
// ticks, and records the ticks' lateness and the copies' timings.
PhaseFigures RunPhase(mirelda::TForm1& form, int seconds) {
  PhaseFigures figures;
  QElapsedTimer clock;
  clock.start();

  qint64 lastTick = -1;
  auto tick = QObject::connect(form.Timer1, &QTimer::timeout, [&] {
    const qint64 now = clock.elapsed();
    if (lastTick >= 0) figures.maxTickLatenessMs = std::max(figures.maxTickLatenessMs, double(now - lastTick - 1000));
    lastTick = now;
    const mirelda::CopyTimings timings = form.Recovery().LastTimings();
    if (figures.copies.empty() || timings.snapshot != figures.copies.back().snapshot ||
        timings.write != figures.copies.back().write) {
      figures.copies.push_back(timings);
    }
  });

  QTimer probe;
  probe.setTimerType(Qt::PreciseTimer);
  probe.setInterval(10);
  qint64 lastProbe = 0;
  QObject::connect(&probe, &QTimer::timeout, [&] {
    const qint64 now = clock.elapsed();
    figures.maxLoopStallMs = std::max(figures.maxLoopStallMs, double(now - lastProbe - 10));
    lastProbe = now;
  });
  probe.start();

  QTimer typist;
  typist.setInterval(1000);
  QObject::connect(&typist, &QTimer::timeout, [&] {
    QTextCursor cursor(form.Memo1->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(QStringLiteral("x"));
  });
  // Half a second off the tick, as a typist would be.
  QTimer::singleShot(500, &typist, [&typist] { typist.start(); });

  QEventLoop loop;
  QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
  loop.exec();
  QObject::disconnect(tick);
  form.Recovery().WaitForWriting();
  // The first entry is whatever came before the phase.
  if (!figures.copies.empty()) figures.copies.erase(figures.copies.begin());
  return figures;
}

void PrintCopies(const PhaseFigures& figures) {
  double maxSnapshot = 0, maxWrite = 0, sumSnapshot = 0, sumWrite = 0;
  for (const mirelda::CopyTimings& t : figures.copies) {
    maxSnapshot = std::max(maxSnapshot, Ms(t.snapshot));
    maxWrite = std::max(maxWrite, Ms(t.write));
    sumSnapshot += Ms(t.snapshot);
    sumWrite += Ms(t.write);
  }
  const double n = std::max<double>(1, static_cast<double>(figures.copies.size()));
  std::printf("copies written                              %zu\n", figures.copies.size());
  std::printf("window held up per copy (text snapshot)     max %7.1f ms  mean %7.1f ms   target < %.0f ms: %s\n",
              maxSnapshot, sumSnapshot / n, kSnapshotTargetMs, maxSnapshot < kSnapshotTargetMs ? "met" : "MISSED");
  std::printf("background encode + write per copy          max %7.1f ms  mean %7.1f ms\n", maxWrite, sumWrite / n);
  mirelda::bench::PrintFigure("recovery 20 MB: window held up per copy, max", mirelda::bench::Fixed(maxSnapshot, 1, "ms"),
                              "< " + mirelda::bench::Fixed(kSnapshotTargetMs, 0, "ms"),
                              maxSnapshot < kSnapshotTargetMs ? "pass" : "FAIL");
}

}  // namespace

int main(int argc, char* argv[]) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QTemporaryDir state;
  qputenv("XDG_STATE_HOME", state.path().toUtf8());
  QApplication app(argc, argv);
  mirelda::testing::SettingsSandbox settings;  // the user's own choices stay untouched

  mirelda::testing::FakeAudioPlayer player;
  mirelda::testing::FakeDialogs dialogs;
  mirelda::testing::WindowKit kit(dialogs);
  mirelda::TForm1 form(kit.Parts(player));
  form.show();
  QApplication::processEvents();
  form.Memo1->SetText(MakeTranscript(kTranscriptChars));
  QApplication::processEvents();
  std::printf("transcript: %d characters in the text area; %d s per phase\n", kTranscriptChars, kPhaseSeconds);

  // The floor under the snapshot: Qt copying the document's characters out.
  double rawMs = 1e9;
  for (int i = 0; i < 3; ++i) {
    QElapsedTimer rawClock;
    rawClock.start();
    const QString raw = form.Memo1->document()->toRawText();
    rawMs = std::min(rawMs, static_cast<double>(rawClock.nsecsElapsed()) / 1e6);
  }

  // Without copies: the same typing, but the interval never runs out.
  form.Recovery().SetInterval(std::chrono::hours(24));
  const PhaseFigures without = RunPhase(form, kPhaseSeconds);

  form.Recovery().SetInterval(kShortInterval);
  const PhaseFigures with = RunPhase(form, kPhaseSeconds);

  PrintCopies(with);
  std::printf("Qt's own copy of the document (the floor)   min %7.1f ms\n", rawMs);
  std::printf("tick lateness without copies                max %7.1f ms\n", without.maxTickLatenessMs);
  const double extra = with.maxTickLatenessMs - without.maxTickLatenessMs;
  std::printf("tick lateness with a copy every %2lld s         max %7.1f ms   target <= %.1f ms (+%.0f): %s\n",
              static_cast<long long>(kShortInterval.count()), with.maxTickLatenessMs,
              without.maxTickLatenessMs + kExtraLatenessTargetMs, kExtraLatenessTargetMs,
              extra <= kExtraLatenessTargetMs ? "met" : "MISSED");
  mirelda::bench::PrintFigure("recovery 20 MB: tick lateness with copies, max", mirelda::bench::Fixed(with.maxTickLatenessMs, 1, "ms"),
                              "<= anchor + " + mirelda::bench::Fixed(kExtraLatenessTargetMs, 0, "ms"),
                              extra <= kExtraLatenessTargetMs ? "pass" : "FAIL",
                              mirelda::bench::Fixed(without.maxTickLatenessMs, 1, "ms"));
  std::printf("event loop's longest stall without / with   %7.1f ms / %7.1f ms\n", without.maxLoopStallMs,
              with.maxLoopStallMs);

  // Exit writes the last copy while the user waits.
  QTextCursor cursor(form.Memo1->document());
  cursor.movePosition(QTextCursor::End);
  cursor.insertText(QStringLiteral("y"));
  QElapsedTimer exitClock;
  exitClock.start();
  form.Recovery().WriteFinalCopy();
  std::printf("final copy at exit (window waits)           %7lld ms\n", static_cast<long long>(exitClock.elapsed()));

  const QStringList copies = QDir(form.Recovery().Folder()).entryList(QDir::Files);
  std::printf("copies in the folder at the end             %lld\n", static_cast<long long>(copies.size()));
  return 0;
}
