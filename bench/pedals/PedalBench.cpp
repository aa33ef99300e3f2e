// From a pedal's report written to its device node to the command reaching
// the transport, beside the same path for a key press through Qt's event
// loop; then the CPU the program uses while no pedal moves, with the pedal
// watcher running and without. Runs under umockdev-wrapper, with a VEC
// Infinity pedal mocked (tests/pedals/data).

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>
#include <umockdev.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTest>

#include "bench/common/Figure.h"
#include "pedals/PedalWatcher.h"
#include "tests/support/FakeAudioPlayer.h"
#include "tests/ui/FakeDialogs.h"
#include "tests/ui/WindowKit.h"
#include "ui/Unit1.h"
#include "ui/controls/Memo.h"
#include "ui/pedals/PedalCommands.h"

namespace mirelda {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kSamples = 200;
constexpr int kIdleSeconds = 10;

// A player that notes when Play or Stop reached it: the transport's command
// has run.
class StampingPlayer final : public testing::FakeAudioPlayer {
 public:
  std::optional<Clock::time_point> reached;
  void Play() override {
    reached = Clock::now();
    FakeAudioPlayer::Play();
  }
  void Stop() override {
    reached = Clock::now();
    FakeAudioPlayer::Stop();
  }
};

struct Summary {
  double median;
  double max;
};

Summary Summarize(std::vector<double> ms) {
  std::sort(ms.begin(), ms.end());
  return {ms[ms.size() / 2], ms.back()};
}

// Runs the event loop until the command reached the player; its latency in
// milliseconds from `sent`.
double WaitForCommand(StampingPlayer& player, Clock::time_point sent) {
  while (!player.reached) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  const double ms = std::chrono::duration<double, std::milli>(*player.reached - sent).count();
  player.reached.reset();
  return ms;
}

double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// CPU milliseconds used over the idle seconds, the event loop running.
double IdleCpuMs() {
  const double before = CpuSeconds();
  QTest::qWait(kIdleSeconds * 1000);
  return (CpuSeconds() - before) * 1000;
}

int Run() {
  UMockdevTestbed* testbed = umockdev_testbed_new();
  if (!umockdev_in_mock_environment()) {
    std::fprintf(stderr, "run under umockdev-wrapper\n");
    return 2;
  }
  GError* error = nullptr;
  const std::string device = std::string(MIRELDA_PEDAL_DATA) + "/vec-min.umockdev";
  if (!umockdev_testbed_add_from_file(testbed, device.c_str(), &error)) {
    std::fprintf(stderr, "%s\n", error ? error->message : "no testbed");
    return 2;
  }
  const int pedal = umockdev_testbed_get_dev_fd(testbed, "/dev/hidraw0");

  StampingPlayer player;
  testing::FakeDialogs dialogs;
  testing::WindowKit kit(dialogs);
  TForm1 form(kit.Parts(player));
  // The session's, followed by the window from the start, read only once
  // started.
  PedalWatcher& watcher = kit.LastSession().Pedals();
  form.show();
  QApplication::setActiveWindow(&form);
  if (!QTest::qWaitForWindowActive(&form)) return 2;
  player.AddSound("/sounds/interview.wav", 3600000);
  form.Playback().OpenSound("/sounds/interview.wav");
  player.reached.reset();

  std::printf("Idle CPU over %d s, the window with its pedal watcher not started ...\n", kIdleSeconds);
  const double idleBare = IdleCpuMs();

  watcher.Start();

  // The middle pedal plays or stops at each press.
  std::vector<double> byPedal;
  for (int i = 0; i < kSamples; ++i) {
    const unsigned char press[] = {0x02, 0x00};
    const unsigned char release[] = {0x00, 0x00};
    const Clock::time_point sent = Clock::now();
    if (::write(pedal, press, sizeof press) != sizeof press) return 2;
    byPedal.push_back(WaitForCommand(player, sent));
    if (::write(pedal, release, sizeof release) != sizeof release) return 2;
    QTest::qWait(2);
  }

  std::vector<double> byKey;
  for (int i = 0; i < kSamples; ++i) {
    const Clock::time_point sent = Clock::now();
    QCoreApplication::postEvent(form.Memo1, new QKeyEvent(QEvent::KeyPress, Qt::Key_F7, Qt::NoModifier));
    QCoreApplication::postEvent(form.Memo1, new QKeyEvent(QEvent::KeyRelease, Qt::Key_F7, Qt::NoModifier));
    byKey.push_back(WaitForCommand(player, sent));
    QTest::qWait(2);
  }
  if (player.IsPlaying()) form.Playback().PlayStop();

  std::printf("Idle CPU over %d s, the pedal watcher running ...\n", kIdleSeconds);
  const double idleWatching = IdleCpuMs();

  const Summary pedalMs = Summarize(byPedal);
  const Summary keyMs = Summarize(byKey);
  using bench::Fixed;
  using bench::PrintFigure;
  PrintFigure("pedal: report to command, median", Fixed(pedalMs.median, 3, "ms"), "<= 2 ms",
              pedalMs.median <= 2 ? "pass" : "FAIL", Fixed(keyMs.median, 3, "ms") + " (key through Qt)",
              Fixed(pedalMs.median / keyMs.median, 2, ""));
  PrintFigure("pedal: report to command, max", Fixed(pedalMs.max, 3, "ms"), "<= 10 ms",
              pedalMs.max <= 10 ? "pass" : "FAIL", Fixed(keyMs.max, 3, "ms") + " (key through Qt)",
              Fixed(pedalMs.max / keyMs.max, 2, ""));
  PrintFigure("pedal: idle CPU over 10 s, watcher running", Fixed(idleWatching, 1, "ms"), "no more than without",
              idleWatching <= idleBare + 20 ? "pass" : "FAIL", Fixed(idleBare, 1, "ms") + " (no watcher)", "-");
  g_object_unref(testbed);
  return 0;
}

}  // namespace
}  // namespace mirelda

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  return mirelda::Run();
}
