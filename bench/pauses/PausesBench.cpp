// Figures of finding pauses: how long the analysis of a 3-hour recording
// takes on one core, against gst-launch-1.0 merely decoding the same file
// on the same core; how much memory its loudness envelope holds; and that
// playback stays undisturbed while an analysis runs beside it (jumps, and
// how late the window's once-a-second tick gets its position), measured
// without and with an analysis in the same run, and beside a bare loop at
// the analysis' priority, which shows what any background work costs
// playback on the machine at hand. Every sound goes to
// "fakesink sync=true" (real time, no device), except in the last section:
// how many of the fragments' edges are heard in a pause, through a sound
// server of the benchmark's own (HeardEdgesBench).

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "bench/common/ChildRun.h"
#include "bench/common/Figure.h"
#include "bench/common/JumpTimes.h"
#include "bench/common/Measures.h"
#include "bench/pauses/HeardEdgesBench.h"
#include "bench/pauses/PauseBenchFiles.h"
#include "playback/PauseFinder.h"
#include "player/GstAudioPlayer.h"
#include "player/GstPauseAnalysis.h"
#include "player/LowPriorityThreads.h"

namespace {

using namespace mirelda;
using bench::Clock;
using bench::Fixed;
using bench::PrintFigure;

constexpr const char* kSilentSink = "fakesink sync=true";
constexpr double kWavTargetS = 5;
constexpr double kMp3TargetS = 60;
constexpr double kEnvelopeTargetMiB = 16;
// Playback with an analysis beside it may be this much slower than without;
// below a millisecond differences are the machine's noise.
constexpr double kDisturbanceRatio = 1.10;
constexpr double kDisturbanceFloorMs = 1;

using bench::MsSince;
using bench::Percentile;
using bench::SleepMs;

bool Finished(const PauseMap& map) { return map.SettledMs() == kWholeRecording; }

// ---- run in a child process pinned to one core ----

int AnalyseToEnd(const std::string& path) {
  GstPauseAnalysis analysis;
  const std::shared_ptr<const PauseMap> map = analysis.Start(path);
  const auto start = Clock::now();
  while (!Finished(*map)) {
    if (MsSince(start) > 600'000) return 1;
    SleepMs(10);
  }
  std::printf("%zu\n", map->BeginningIn(0, kWholeRecording).size());
  return 0;
}

// ---- the parent's side ----

using bench::ChildRun;
using bench::Self;

ChildRun RunOnOneCore(const std::vector<std::string>& args, const char* environment = nullptr) {
  return bench::RunChild(args, environment, bench::Cores::One);
}

void MeasureAnalysis(const char* name, const std::string& path, double targetSeconds) {
  const ChildRun ours = RunOnOneCore({Self(), "--analyse", path});
  // The player prefers the mpg123 decoder, and so does the analysis;
  // gst-launch gets the same one.
  const ChildRun decode = RunOnOneCore(
      {"gst-launch-1.0", "-q", "filesrc", "location=" + path, "!", "decodebin", "!", "fakesink"},
      "GST_PLUGIN_FEATURE_RANK=mpg123audiodec:primary");
  std::printf("%-44s %7.2f s (CPU %.2f s), %s pauses; gst-launch decode %.2f s (CPU %.2f s)\n", name,
              ours.wallSeconds, ours.cpuSeconds, ours.output.substr(0, ours.output.find('\n')).c_str(),
              decode.wallSeconds, decode.cpuSeconds);
  PrintFigure(std::string("pauses: analysis on one core, ") + name, Fixed(ours.wallSeconds, 2, "s"),
              "<= " + Fixed(targetSeconds, 0, "s"), ours.wallSeconds <= targetSeconds ? "pass" : "FAIL",
              "gst-launch decodebin " + Fixed(decode.wallSeconds, 2, "s"),
              Fixed(ours.wallSeconds / decode.wallSeconds, 2, "x"));
}

// The envelope's size depends only on the length, so three hours of tone
// and silence at a low rate stand for any recording of that length.
void MeasureEnvelope() {
  constexpr int kRate = 8000;
  PauseMap map;
  PauseFinder finder(kRate, map);
  std::vector<float> period(kRate * 3 / 2, 0.0f);
  for (int i = 0; i < kRate; ++i)
    period[static_cast<std::size_t>(i)] = 0.3f * static_cast<float>(std::sin(2 * std::numbers::pi * 300 * i / kRate));
  for (long at = 0; at < bench::kThreeHoursMs; at += 1500) finder.Feed(period.data(), period.size());
  finder.Finish();
  const double mib = static_cast<double>(finder.EnvelopeBytes()) / (1024.0 * 1024.0);
  std::printf("%-44s %7.2f MiB\n", "envelope of a 3-hour recording", mib);
  PrintFigure("pauses: envelope memory, 3-hour recording", Fixed(mib, 2, "MiB"),
              "<= " + Fixed(kEnvelopeTargetMiB, 0, "MiB"), mib <= kEnvelopeTargetMiB ? "pass" : "FAIL");
}

// Keeps an analysis of a long file running on a thread of its own, starting
// it again whenever it has finished, and counts how much it analysed.
class BackgroundAnalysis {
 public:
  BackgroundAnalysis(std::string path, long lengthMs)
      : thread_([this, path = std::move(path), lengthMs] { Run(path, lengthMs); }) {}
  ~BackgroundAnalysis() {
    stop_ = true;
    thread_.join();
  }
  double AnalysedMinutes() const { return static_cast<double>(analysedMs_) / 60'000; }

 private:
  void Run(const std::string& path, long lengthMs) {
    GstPauseAnalysis analysis;
    std::shared_ptr<const PauseMap> map = analysis.Start(path);
    std::int64_t done = 0;
    while (!stop_) {
      SleepMs(20);
      if (!Finished(*map)) {
        analysedMs_ = done + map->SettledMs();
        continue;
      }
      done += lengthMs;
      analysedMs_ = done;
      map = analysis.Start(path);
    }
  }

  std::atomic<bool> stop_{false};
  std::atomic<std::int64_t> analysedMs_{0};
  std::thread thread_;
};

// A bare loop at the analysis' priority: what any work in the background
// costs playback on this machine, whatever the work.
class BackgroundSpin {
 public:
  BackgroundSpin()
      : thread_([this] {
          LowerThisThreadsPriority();
          volatile std::uint64_t count = 0;
          while (!stop_) count = count + 1;
        }) {}
  ~BackgroundSpin() {
    stop_ = true;
    thread_.join();
  }

 private:
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

// Jump times and tick lateness, in milliseconds, gathered over the rounds.
struct Samples {
  std::vector<double> jumps;
  std::vector<double> ticks;
};

using bench::AddJumpTimes;

// The window asks for the position once a second; this is how late the
// answer comes after each whole second.
void AddTickLateness(GstAudioPlayer& player, int ticks, std::vector<double>& late) {
  player.Play();
  const auto start = Clock::now();
  for (int tick = 1; tick <= ticks; ++tick) {
    const auto due = start + std::chrono::seconds(tick);
    std::this_thread::sleep_until(due);
    player.Position();
    late.push_back(MsSince(due));
  }
  player.Stop();
}

void AddRound(GstAudioPlayer& player, std::mt19937& random, Samples& samples) {
  constexpr int kJumpsPerRound = 25;
  constexpr int kTicksPerRound = 5;
  AddJumpTimes(player, kJumpsPerRound, random, samples.jumps);
  AddTickLateness(player, kTicksPerRound, samples.ticks);
}

void CompareDisturbance(const std::string& figure, const std::vector<double>& alone,
                        const std::vector<double>& beside, const std::vector<double>& spin, double fraction) {
  const double without = Percentile(alone, fraction);
  const double with = Percentile(beside, fraction);
  const double allowed = std::max(without * kDisturbanceRatio, without + kDisturbanceFloorMs);
  std::printf("%-36s %6.2f ms without, %6.2f ms with analysis (allowed %.2f ms: +10 %%, at least +1 ms), "
              "%6.2f ms beside a bare loop; medians %.2f, %.2f, %.2f ms\n",
              figure.c_str(), without, with, allowed, Percentile(spin, fraction), Percentile(alone, 0.5),
              Percentile(beside, 0.5), Percentile(spin, 0.5));
  PrintFigure("pauses: " + figure + ", analysis running", Fixed(with, 2, "ms"), "<= +10 % (at least +1 ms)",
              with <= allowed ? "pass" : "FAIL", "without analysis " + Fixed(without, 2, "ms"),
              Fixed(with / without, 2, "x"));
  PrintFigure("pauses: " + figure + ", bare loop at the same priority running",
              Fixed(Percentile(spin, fraction), 2, "ms"));
}

// Rounds without an analysis, with one, and with a bare loop in its place
// take turns, so that whatever else the machine does weighs on all alike.
void MeasurePlayback(const bench::PauseBenchFiles& files) {
  constexpr int kRounds = 4;
  GstAudioPlayer player;
  player.SetFileName(files.mp3Hour);
  player.Open();
  player.SetTimeFormat(TimeFormat::Milliseconds);
  std::mt19937 random(1);
  Samples alone;
  Samples beside;
  Samples spin;
  double analysedMinutes = 0;
  for (int round = 0; round < kRounds; ++round) {
    AddRound(player, random, alone);
    {
      BackgroundAnalysis analysis(files.mp3of3h44k, bench::kThreeHoursMs);
      AddRound(player, random, beside);
      analysedMinutes += analysis.AnalysedMinutes();
    }
    BackgroundSpin loop;
    AddRound(player, random, spin);
  }
  std::printf("analysis beside playback: %.1f minutes of the 3-hour MP3 analysed meanwhile\n", analysedMinutes);
  const std::string jumps = "jump (Stop+start+Play), 1 h MP3, " + std::to_string(alone.jumps.size()) + " jumps, ";
  const std::string ticks = "tick lateness, " + std::to_string(alone.ticks.size()) + " ticks, ";
  CompareDisturbance(jumps + "p95", alone.jumps, beside.jumps, spin.jumps, 0.95);
  CompareDisturbance(jumps + "max", alone.jumps, beside.jumps, spin.jumps, 1.0);
  CompareDisturbance(ticks + "p95", alone.ticks, beside.ticks, spin.ticks, 0.95);
  CompareDisturbance(ticks + "max", alone.ticks, beside.ticks, spin.ticks, 1.0);
  PrintFigure("pauses: minutes of recording analysed beside playback", Fixed(analysedMinutes, 1, "min"));
}

}  // namespace

// With no argument every section runs; "analysis", "envelope", "playback"
// or "edges" runs that section alone.
int main(int argc, char** argv) {
  setenv("MIRELDA_AUDIO_SINK", kSilentSink, 1);
  if (argc == 3 && std::string(argv[1]) == "--analyse") return AnalyseToEnd(argv[2]);
  if (argc > 2) return 2;
  const std::string only = argc == 2 ? argv[1] : "";
  if (only == "edges") {
    bench::MeasureHeardEdges();
    return 0;
  }
  const bench::PauseBenchFiles files = bench::PreparePauseBenchFiles();
  if (only.empty() || only == "analysis") {
    std::printf("analysis on one core ...\n");
    bench::MakeThreeHourWav(files);
    MeasureAnalysis("3 h WAV 44.1 kHz stereo", files.wav3h, kWavTargetS);
    bench::RemoveThreeHourWav(files);
    MeasureAnalysis("3 h MP3 22.05 kHz mono VBR", files.mp3of3h, kMp3TargetS);
    MeasureAnalysis("3 h MP3 44.1 kHz stereo 128 kbit/s", files.mp3of3h44k, kMp3TargetS);
  }
  if (only.empty() || only == "envelope") MeasureEnvelope();
  if (only.empty() || only == "playback") {
    std::printf("playback without and with an analysis beside it ...\n");
    MeasurePlayback(files);
  }
  if (only.empty()) bench::MeasureHeardEdges();
  return 0;
}
