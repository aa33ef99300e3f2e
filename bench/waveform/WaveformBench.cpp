// Figures of the waveform strip, each beside an anchor from the same run:
// - drawing one whole frame of the strip (every column from the peaks, the
//   pauses, the fragment and the line), against Qt drawing a bare widget of
//   the same size;
// - the processor time of the whole window playing a recording for a while,
//   with the strip shown against without it (each in a fresh process, the
//   decoding over before the measuring starts, so only the drawing differs),
//   and beside them the least such a line costs any widget: a bare one in
//   the strip's place, with the strip off, moving a line as often as the
//   strip did;
// - the one decoding that fills the peaks and finds the pauses, for three
//   hours of WAV and MP3 on one core, against gst-launch-1.0 merely decoding
//   the same file;
// - the peaks' memory for three hours;
// - start-up with the strip on: the window is shown before the strip has
//   its peaks, and as soon as with the strip off.
// Sounds go to "fakesink sync=true" (real time, no device). The window runs
// on whatever platform Qt is given: under an X server the frames are sent
// to it as they would be to the user's screen.

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <numbers>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QWheelEvent>
#include <QWindow>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include "bench/common/ChildRun.h"
#include "bench/common/Figure.h"
#include "bench/common/Measures.h"
#include "bench/pauses/PauseBenchFiles.h"
#include "playback/PeakReducer.h"
#include "playback/StripSpan.h"
#include "player/GstAudioPlayer.h"
#include "player/GstPauseAnalysis.h"
#include "tests/pulse/PrivatePulse.h"
#include "tests/support/FakeAudioPlayer.h"
#include "tests/support/FakePauseAnalysis.h"
#include "tests/support/WavHeader.h"
#include "tests/ui/FakeDialogs.h"
#include "tests/ui/WindowKit.h"
#include "ui/OpenFiles.h"
#include "ui/Unit1.h"
#include "ui/controls/Memo.h"
#include "ui/views/WaveformStrip.h"

namespace {

using namespace mirelda;
using bench::Fixed;
using bench::PrintFigure;

constexpr double kFrameTargetMs = 4;
constexpr double kCpuTargetRatio = 1.3;
constexpr double kWavTargetS = 5;
constexpr double kMp3TargetS = 60;
constexpr double kPeaksTargetMiB = 4;
constexpr int kPlaySeconds = 20;

double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

void UseFreshSettings(const QTemporaryDir& folder, bool waveform) {
  for (const auto format : {QSettings::NativeFormat, QSettings::IniFormat})
    QSettings::setPath(format, QSettings::UserScope, folder.path());
  QSettings settings(QStringLiteral("mirelda"), QStringLiteral("mirelda"));
  settings.setValue(QStringLiteral("view/waveform"), waveform);
  settings.setValue(QStringLiteral("playback/fragmentsAtPauses"), true);
}

// Speech-like loudness: bursts of noise of random lengths between pauses.
void FeedSpeechLike(PeakReducer& reducer, int rate, std::int64_t ms) {
  std::mt19937 random(7);
  std::uniform_real_distribution<float> noise(-1, 1);
  std::uniform_int_distribution<int> burst(100, 900);
  std::vector<float> block;
  for (std::int64_t at = 0; at < ms;) {
    const int length = burst(random);
    const bool loud = (at / 1000) % 3 != 2;
    block.assign(static_cast<std::size_t>(rate) * length / 1000, 0.0f);
    if (loud)
      for (float& sample : block) sample = 0.4f * noise(random);
    reducer.Feed(block.data(), block.size());
    at += length;
  }
}

// A window, as the user has it, with the strip on and a sound whose peaks
// are all known; the frame is drawn at positions all through it, so that
// each frame draws its stretch afresh.
void MeasureFrame() {
  QTemporaryDir folder;
  UseFreshSettings(folder, true);
  testing::FakeAudioPlayer player;
  testing::FakePauseAnalysis analysis;
  testing::FakeDialogs dialogs;
  analysis.Finds({{2000, 2600}, {9000, 9500}, {15000, 15800}, {21000, 21400}});
  testing::WindowKit kit(dialogs);
  kit.analysis = &analysis;
  TForm1 form(kit.Parts(player));
  form.show();
  constexpr std::int32_t kLengthMs = 3 * 3600 * 1000;
  player.AddSound("/bench/three-hours.wav", kLengthMs);
  form.Playback().OpenSound("/bench/three-hours.wav");
  PeakReducer reducer(2000, *analysis.lastPeaks);
  FeedSpeechLike(reducer, 2000, kLengthMs);
  reducer.Finish();
  QApplication::processEvents();

  // The least any drawing of the strip costs: an image of its size filled
  // and a line drawn in each column.
  std::printf("one frame of the strip, %dx%d, every column drawn afresh:\n", form.Strip->width(),
              form.Strip->height());
  std::vector<double> bareMs;
  std::mt19937 random(5);
  std::uniform_int_distribution<int> height(0, form.Strip->height() / 2);
  for (int i = 0; i < 200; ++i) {
    QElapsedTimer clock;
    clock.start();
    QImage image(form.Strip->size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QList<QLine> lines;
    for (int x = 0; x < image.width(); ++x) lines.append(QLine(x, 40 - height(random), x, 40 + height(random)));
    painter.drawLines(lines);
    painter.end();
    bareMs.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
  }
  const double anchor = bench::Percentile(bareMs, 0.5);
  for (const int notches : {0, 3, -10}) {
    // 30 s, then 10 s, then 5 min.
    QWheelEvent event(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                      Qt::ControlModifier, Qt::NoScrollPhase, false);
    if (notches != 0) QApplication::sendEvent(form.Strip, &event);
    std::vector<double> frameMs;
    for (int i = 0; i < 200; ++i) {
      form.Playback().GoTo((static_cast<std::int64_t>(i) * 7919 * 1000) % (kLengthMs - 60'000));
      form.Strip->Refresh();
      QElapsedTimer clock;
      clock.start();
      const QImage frame = form.Strip->DrawFrame();
      frameMs.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
    }
    const double median = bench::Percentile(frameMs, 0.5);
    const double p95 = bench::Percentile(frameMs, 0.95);
    const std::string span = Fixed(static_cast<double>(form.Strip->SpanMs()) / 1000, 0, "s");
    std::printf("  %-8s median %.3f ms, p95 %.3f ms; a bare drawing %.3f ms\n", span.c_str(), median, p95,
                anchor);
    PrintFigure("waveform: one frame of the strip, " + span + " shown, p95", Fixed(p95, 3, "ms"),
                "<= " + Fixed(kFrameTargetMs, 0, "ms"), p95 <= kFrameTargetMs ? "pass" : "FAIL",
                "image filled, a line a column " + Fixed(anchor, 3, "ms"), Fixed(p95 / anchor, 2, "x"));
  }
}

void MeasurePeaksMemory() {
  constexpr int kRate = 11025;  // what the decoding hands the peaks
  PeakMap map;
  PeakReducer reducer(kRate, map);
  std::vector<float> minute(static_cast<std::size_t>(kRate) * 60, 0.1f);
  for (int i = 0; i < 180; ++i) reducer.Feed(minute.data(), minute.size());
  reducer.Finish();
  const double mib = static_cast<double>(map.Bytes()) / (1024.0 * 1024.0);
  std::printf("peaks of a 3-hour recording: %.2f MiB\n", mib);
  PrintFigure("waveform: peaks memory, 3-hour recording", Fixed(mib, 2, "MiB"), "<= " + Fixed(kPeaksTargetMiB, 0, "MiB"),
              mib <= kPeaksTargetMiB ? "pass" : "FAIL");
}

// ---- children ----

// Ten minutes of speech-like sound at 22.05 kHz mono.
std::string WriteTenMinutes(const QString& folder) {
  constexpr int kRate = 22050;
  const std::string path = (folder + "/ten-minutes.wav").toStdString();
  std::mt19937 random(3);
  std::uniform_real_distribution<float> noise(-1, 1);
  std::vector<std::int16_t> pcm(static_cast<std::size_t>(kRate) * 600);
  for (std::size_t i = 0; i < pcm.size(); ++i) {
    const bool loud = (i / (kRate / 2)) % 3 != 2;
    if (loud) pcm[i] = static_cast<std::int16_t>(6000 * noise(random));
  }
  std::ofstream out(path, std::ios::binary);
  testing::WriteWavHeader(out, kRate, 1, static_cast<std::uint32_t>(pcm.size() * 2));
  out.write(reinterpret_cast<const char*>(pcm.data()), static_cast<std::streamsize>(pcm.size() * 2));
  return path;
}

// Runs the event loop, as the program does, until `done` or the bound;
// `done` is asked every 10 ms.
void WaitUntil(const std::function<bool()>& done, int boundMs) {
  QEventLoop loop;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
    if (done()) loop.quit();
  });
  QTimer::singleShot(boundMs, &loop, &QEventLoop::quit);
  poll.start(10);
  if (!done()) loop.exec();
}

// Counts the paint events a widget receives.
class PaintCount final : public QObject {
 public:
  explicit PaintCount(QWidget* widget) { widget->installEventFilter(this); }
  int count = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++count;
    return false;
  }
};

// An opaque widget that draws nothing but a cached image and a line, and
// repaints the line's old and new columns at each step: what moving a line
// costs any widget of this window, whatever the strip does around it.
class BareLine final : public QWidget {
 public:
  BareLine(QWidget* parent, const QRect& place) : QWidget(parent), background_(place.size(), QImage::Format_RGB32) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setGeometry(place);
    background_.fill(Qt::white);
  }

  void Step() {
    const QRect old = Columns(x_);
    x_ = (x_ + 1) % width();
    repaint(QRegion(old) + Columns(x_));
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter painter(this);
    painter.drawImage(event->rect(), background_, event->rect());
    painter.fillRect(x_, 0, 2, height(), Qt::red);
  }

 private:
  QRect Columns(int x) const { return {x - 2, 0, 5, height()}; }

  QImage background_;
  int x_ = 0;
};

enum class PlayView { Plain, Strip, BareLine };

// Plays with the fragments at pauses (so every run decodes) and prints the
// processor time the whole process took while playing, and how many frames
// the strip drew. With the bare line, the strip is off and the line steps
// `steps` times a pixel at the pace of the strip's line.
int PlayChild(PlayView view, int steps) {
  QTemporaryDir folder;
  UseFreshSettings(folder, view == PlayView::Strip);
  const std::string path = WriteTenMinutes(folder.path());
  GstAudioPlayer player;
  GstPauseAnalysis analysis;
  testing::FakeDialogs dialogs;
  testing::WindowKit kit(dialogs);
  kit.analysis = &analysis;
  TForm1 form(kit.Parts(player));
  form.show();
  form.OpenSoundFile(QString::fromStdString(path));
  WaitUntil([&] { return form.Playback().PausesFound()->SettledMs() == kWholeRecording; }, 60'000);
  const QRect stripPlace(form.Memo1->x(), form.Memo1->geometry().bottom() + 1 - WaveformStrip::kHeight,
                         form.Memo1->width(), WaveformStrip::kHeight);
  std::optional<BareLine> bare;
  QTimer pace;
  if (view == PlayView::BareLine) {
    bare.emplace(form.Memo1->parentWidget(), stripPlace);
    bare->show();
    pace.setTimerType(Qt::PreciseTimer);
    pace.setInterval(static_cast<int>(std::lround(static_cast<double>(StripSpan::kDefaultMs) / stripPlace.width())));
    QObject::connect(&pace, &QTimer::timeout, [&] {
      bare->Step();
      if (--steps <= 0) pace.stop();
    });
  }
  PaintCount strip(form.Strip);
  QApplication::processEvents();
  form.Button3->click();
  const double before = CpuSeconds();
  const int paintsBefore = strip.count;
  if (bare && steps > 0) pace.start();
  QEventLoop playing;
  QTimer::singleShot(kPlaySeconds * 1000, &playing, &QEventLoop::quit);
  playing.exec();
  std::printf("%.4f %d\n", CpuSeconds() - before, strip.count - paintsBefore);
  return 0;
}

// Prints when the window was first shown on the screen and when the strip's stretch
// was known, in milliseconds from the window's making.
int StartChild(bool waveform, const std::string& path) {
  QElapsedTimer clock;
  clock.start();
  QTemporaryDir folder;
  UseFreshSettings(folder, waveform);
  GstAudioPlayer player;
  GstPauseAnalysis analysis;
  testing::FakeDialogs dialogs;
  testing::WindowKit kit(dialogs);
  kit.analysis = &analysis;
  TForm1 form(kit.Parts(player));
  form.show();
  QTimer::singleShot(0, &form, [&] { OpenFiles(form, {QString::fromStdString(path)}); });
  WaitUntil([&] { return form.windowHandle() && form.windowHandle()->isExposed(); }, 10'000);
  const double shownMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
  double filledMs = -1;
  if (waveform) {
    WaitUntil([&] {
      const auto peaks = form.Playback().Peaks();
      return peaks && peaks->KnownMs() >= form.Strip->StartMs() + form.Strip->SpanMs();
    }, 60'000);
    filledMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
  }
  std::printf("%.2f %.2f\n", shownMs, filledMs);
  return 0;
}

// ---- the parent's side ----

double FirstNumber(const std::string& text) { return std::strtod(text.c_str(), nullptr); }

// Rounds without and with the strip take turns, so that whatever else the
// machine does weighs on both alike. Judged as the user hears the sound,
// through a sound server (one of the benchmark's own); also shown into
// "fakesink sync=true", where playing itself costs next to nothing and the
// strip's share shows the most.
void MeasurePlayingCpu() {
  std::printf("processor time of %d s of playing, strip shown and not, alternating ...\n", kPlaySeconds);
  std::fflush(stdout);
  for (const bool throughServer : {true, false}) {
    std::optional<test::PrivatePulse> pulse;
    if (throughServer) {
      pulse.emplace();
      if (!pulse->Running()) {
        std::printf("  no sound server: %s\n", pulse->WhyNot().c_str());
        continue;
      }
      unsetenv("MIRELDA_AUDIO_SINK");
    }
    const char* output = throughServer ? "through a PulseAudio server" : "into fakesink";
    std::vector<double> with;
    std::vector<double> without;
    std::vector<double> bare;
    for (int round = 0; round < 3; ++round) {
      without.push_back(FirstNumber(bench::RunChild({bench::Self(), "--play", "off"}).output));
      const std::string shown = bench::RunChild({bench::Self(), "--play", "on"}).output;
      with.push_back(FirstNumber(shown));
      const std::string frames = std::to_string(std::atoi(shown.substr(shown.find(' ') + 1).c_str()));
      bare.push_back(FirstNumber(bench::RunChild({bench::Self(), "--play", "bare", frames}).output));
      std::printf("  %s, round %d: %.3f s without, %.3f s with the strip (%s frames drawn), %.3f s a bare line "
                  "as often\n",
                  output, round + 1, without.back(), with.back(), frames.c_str(), bare.back());
    }
    setenv("MIRELDA_AUDIO_SINK", "fakesink sync=true", 1);
    const double a = bench::Percentile(without, 0.5);
    const double b = bench::Percentile(with, 0.5);
    const double floor = bench::Percentile(bare, 0.5);
    const std::string name =
        "waveform: CPU playing " + std::to_string(kPlaySeconds) + " s " + output + ", strip shown";
    if (throughServer) {
      PrintFigure(name, Fixed(b, 3, "s"), "ratio <= " + Fixed(kCpuTargetRatio, 1, ""),
                  b / a <= kCpuTargetRatio ? "pass" : "FAIL", "strip not shown " + Fixed(a, 3, "s"),
                  Fixed(b / a, 2, "x"));
    } else {
      PrintFigure(name, Fixed(b, 3, "s"), "-", "-", "strip not shown " + Fixed(a, 3, "s"), Fixed(b / a, 2, "x"));
    }
    PrintFigure("waveform: CPU playing " + std::to_string(kPlaySeconds) + " s " + output +
                    ", a bare widget's line as often, strip not shown",
                Fixed(floor, 3, "s"), "-", "-", "strip not shown " + Fixed(a, 3, "s"), Fixed(floor / a, 2, "x"));
  }
}

void MeasureDecoding(const char* name, const std::string& path, double targetSeconds) {
  const bench::ChildRun ours = bench::RunChild({bench::Self(), "--decode", path}, nullptr, bench::Cores::One);
  const bench::ChildRun decode = bench::RunChild(
      {"gst-launch-1.0", "-q", "filesrc", "location=" + path, "!", "decodebin", "!", "fakesink"},
      "GST_PLUGIN_FEATURE_RANK=mpg123audiodec:primary", bench::Cores::One);
  std::printf("%-40s %7.2f s (CPU %.2f s), %s; gst-launch decode %.2f s\n", name, ours.wallSeconds, ours.cpuSeconds,
              ours.output.substr(0, ours.output.find('\n')).c_str(), decode.wallSeconds);
  PrintFigure(std::string("waveform: peaks and pauses on one core, ") + name, Fixed(ours.wallSeconds, 2, "s"),
              "<= " + Fixed(targetSeconds, 0, "s"), ours.wallSeconds <= targetSeconds ? "pass" : "FAIL",
              "gst-launch decodebin " + Fixed(decode.wallSeconds, 2, "s"),
              Fixed(ours.wallSeconds / decode.wallSeconds, 2, "x"));
}

int DecodeChild(const std::string& path) {
  GstPauseAnalysis analysis;
  const std::shared_ptr<const PauseMap> pauses = analysis.Start(path);
  const std::shared_ptr<const PeakMap> peaks = analysis.Peaks();
  const auto start = bench::Clock::now();
  while (pauses->SettledMs() != kWholeRecording || peaks->KnownMs() != kWholeRecording) {
    if (bench::MsSince(start) > 600'000) return 1;
    bench::SleepMs(10);
  }
  std::printf("%zu pauses, peaks %.2f MiB\n", pauses->BeginningIn(0, kWholeRecording).size(),
              static_cast<double>(peaks->Bytes()) / (1024.0 * 1024.0));
  return 0;
}

void MeasureStartUp(const std::string& path) {
  std::vector<double> offShown;
  std::vector<double> onShown;
  std::vector<double> onFilled;
  for (int round = 0; round < 5; ++round) {
    const std::string off = bench::RunChild({bench::Self(), "--start", "off", path}).output;
    const std::string on = bench::RunChild({bench::Self(), "--start", "on", path}).output;
    offShown.push_back(FirstNumber(off));
    onShown.push_back(FirstNumber(on));
    onFilled.push_back(std::strtod(on.substr(on.find(' ')).c_str(), nullptr));
  }
  const double off = bench::Percentile(offShown, 0.5);
  const double shown = bench::Percentile(onShown, 0.5);
  const double filled = bench::Percentile(onFilled, 0.5);
  std::printf("start-up: shown at %.1f ms with the strip off, %.1f ms on; the strip's stretch known at %.1f ms\n",
              off, shown, filled);
  PrintFigure("waveform: start-up to shown window, strip on", Fixed(shown, 1, "ms"), "ratio <= 1.2",
              shown / off <= 1.2 ? "pass" : "FAIL", "strip off " + Fixed(off, 1, "ms"), Fixed(shown / off, 2, "x"));
  PrintFigure("waveform: start-up, strip filled after the window", Fixed(filled, 1, "ms"), "> shown",
              filled > shown ? "pass" : "FAIL", "shown " + Fixed(shown, 1, "ms"));
}

}  // namespace

// With no argument every section runs; "frame", "cpu", "decode", "memory"
// or "startup" runs one. The rest are the children the sections start.
int main(int argc, char** argv) {
  setenv("MIRELDA_AUDIO_SINK", "fakesink sync=true", 1);
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 2 && args[0] == "--decode") return DecodeChild(args[1]);
  const bool childWithWindow = !args.empty() && (args[0] == "--play" || args[0] == "--start");
  const std::string only = args.empty() ? "" : args[0];
  if (!childWithWindow && only != "frame" && !only.empty() && only != "cpu" && only != "decode" &&
      only != "memory" && only != "startup")
    return 2;
  QApplication app(argc, argv);
  if (only == "--play" && args.size() == 2) return PlayChild(args[1] == "on" ? PlayView::Strip : PlayView::Plain, 0);
  if (only == "--play" && args.size() == 3 && args[1] == "bare")
    return PlayChild(PlayView::BareLine, std::atoi(args[2].c_str()));
  if (only == "--start" && args.size() == 3) return StartChild(args[1] == "on", args[2]);
  if (only.empty() || only == "frame") MeasureFrame();
  if (only.empty() || only == "memory") MeasurePeaksMemory();
  if (only.empty() || only == "cpu") MeasurePlayingCpu();
  if (only.empty() || only == "startup") {
    const bench::PauseBenchFiles files = bench::PreparePauseBenchFiles();
    MeasureStartUp(files.mp3of3h44k);
  }
  if (only.empty() || only == "decode") {
    const bench::PauseBenchFiles files = bench::PreparePauseBenchFiles();
    bench::MakeThreeHourWav(files);
    MeasureDecoding("3 h WAV 44.1 kHz stereo", files.wav3h, kWavTargetS);
    bench::RemoveThreeHourWav(files);
    MeasureDecoding("3 h MP3 22.05 kHz mono VBR", files.mp3of3h, kMp3TargetS);
    MeasureDecoding("3 h MP3 44.1 kHz stereo 128 kbit/s", files.mp3of3h44k, kMp3TargetS);
  }
  return 0;
}
