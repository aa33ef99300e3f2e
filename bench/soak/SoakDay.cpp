#include "bench/soak/SoakDay.h"

#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <string>
#include <string_view>
#include <thread>

#include "bench/common/Measures.h"

namespace mirelda::bench {
namespace {

constexpr std::int64_t kNsPerS = 1'000'000'000;
constexpr int kStepSeconds = 3;  // one key typed
// In steps: a timestamp every 30 s; a look at the program every 30 s, in
// between; Skip or Back every 90 s, from 45 s on.
constexpr int kTimestampEvery = 10;
constexpr int kLookEvery = 10, kLookAt = 5;
constexpr int kPressEvery = 30, kPressAt = 15;
// The program's name is the title of its message boxes.
constexpr const char* kBoxTitle = "Mirelda";

constexpr std::string_view kWords = "and then in the spring of that year we moved the whole farm down to the valley ";

volatile std::sig_atomic_t stopRequested = 0;

void RequestStop(int) { stopRequested = 1; }

void SleepUntil(std::int64_t ns) {
  const std::int64_t left = ns - test::MonotonicNs();
  if (left > 0) std::this_thread::sleep_for(std::chrono::nanoseconds(left));
}

// How long the sound has been silent, in ms, when it was heard in the last
// `spanMs`; none when it was not.
std::optional<long> SilentForMs(const test::MonitorRecording& monitor, long spanMs) {
  constexpr long kPerMs = test::MonitorRecording::kRate / 1000;
  const std::int64_t now = test::MonotonicNs();
  const std::vector<float> recent =
      monitor.Samples(now - spanMs * 1'000'000, static_cast<std::size_t>(spanMs * kPerMs));
  for (std::size_t i = recent.size(); i-- > 0;)
    if (recent[i] != 0.0f) return spanMs - static_cast<long>(i + 1) / kPerMs;
  return std::nullopt;
}

class Day {
 public:
  Day(test::RunningMirelda& program, const test::ProgramRun& run, const std::vector<float>& file)
      : program_(program), run_(run), startNs_(Start()), follower_(run, file, startNs_) {
    log_.startNs = startNs_;
  }

  DayLog Work(const DayPlan& plan) {
    const int steps = plan.minutes * 60 / kStepSeconds;
    for (int step = 1; step <= steps && !stopRequested; ++step) {
      SleepUntil(startNs_ + std::int64_t{step} * kStepSeconds * kNsPerS);
      program_.Type(std::string(1, kWords[static_cast<std::size_t>(step) % kWords.size()]));
      if (step % kTimestampEvery == 0) program_.Key("F2");
      if (step % kLookEvery == kLookAt && !Look()) break;
      if (step % kPressEvery == kPressAt) Press((step / kPressEvery) % 2 == 0 ? "F8" : "F6");
    }
    if (!log_.goneNs) Look();
    log_.endNs = test::MonotonicNs();
    if (stopRequested) std::printf("stopped early\n");
    program_.Key("F7");
    log_.jumps = follower_.Jumps();
    log_.placed = follower_.Placed();
    log_.afresh = follower_.Afresh();
    log_.lost = follower_.Lost();
    return log_;
  }

 private:
  std::int64_t Start() {
    test::SetUpCycle(program_, run_);
    const std::int64_t pressedNs = test::MonotonicNs();
    program_.Key("F7");
    return pressedNs;
  }

  // False once the program has gone.
  bool Look() {
    const std::int64_t now = test::MonotonicNs();
    const pid_t pid = program_.Pid();
    const std::optional<std::string> ended = program_.Ended();
    const std::optional<ProcessSample> sample = SampleProcess(pid, now);
    if (ended || !sample) {
      log_.goneNs = now;
      log_.goneHow = ended.value_or("?");
      return false;
    }
    log_.process.push_back(*sample);
    if (!log_.errorBoxNs && program_.OtherWindowsTitled(kBoxTitle) > 0) log_.errorBoxNs = now;
    follower_.Follow(monitor_);
    const double minutes = static_cast<double>(now - startNs_) / (60.0 * kNsPerS);
    std::printf("%6.1f min: VmRSS %.1f MiB, %d descriptors, %d threads; %d plays placed, %d jumps judged, %d lost; "
                "worst jump since the last line %s\n",
                minutes, static_cast<double>(sample->residentKiB) / 1024, sample->descriptors, sample->threads,
                follower_.Placed(), static_cast<int>(follower_.Jumps().size()), follower_.Lost(),
                WorstJumpSince(lastLookNs_).c_str());
    lastLookNs_ = now;
    std::fflush(stdout);
    return true;
  }

  // A drift shows when it begins, not only in the last minutes.
  std::string WorstJumpSince(std::int64_t sinceNs) const {
    double worst = -1;
    for (const HeardJump& jump : follower_.Jumps())
      if (jump.atNs >= sinceNs) worst = std::max(worst, std::abs(jump.errorMs));
    if (worst < 0) return "-";
    char text[32];
    std::snprintf(text, sizeof text, "%.1f ms", worst);
    return text;
  }

  // In a pause, well after the last play ended: a press in a play would cut
  // it and run it together with the play the press starts.
  void Press(const char* key) {
    follower_.Follow(monitor_);
    constexpr long kSpanMs = 1600, kLeastMs = 1050, kMostMs = 1500;
    const std::int64_t deadline = test::MonotonicNs() + 20 * kNsPerS;
    while (test::MonotonicNs() < deadline) {
      const std::optional<long> silent = SilentForMs(monitor_, kSpanMs);
      if (silent && *silent >= kLeastMs && *silent <= kMostMs) {
        follower_.Pressed(test::MonotonicNs());
        program_.Key(key);
        ++log_.presses;
        return;
      }
      SleepMs(20);
    }
    ++log_.pressesMissed;
  }

  test::RunningMirelda& program_;
  const test::ProgramRun& run_;
  // Seconds of buffer, so that a busy machine loses nothing of what was heard.
  test::MonitorRecording monitor_{3000};
  std::int64_t startNs_;
  CycleFollower follower_;
  DayLog log_;
  std::int64_t lastLookNs_ = 0;
};

}  // namespace

void EndDayEarlyOnSignals() {
  struct sigaction action {};
  action.sa_handler = RequestStop;
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

DayLog WorkDay(test::RunningMirelda& program, const test::ProgramRun& run, const std::vector<float>& file,
               const DayPlan& plan) {
  return Day(program, run, file).Work(plan);
}

}  // namespace mirelda::bench
