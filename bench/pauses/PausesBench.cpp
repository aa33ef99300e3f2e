// Figures of finding pauses: how long the analysis of a 3-hour recording
// takes on one core, against gst-launch-1.0 merely decoding the same file
// on the same core; how much memory its loudness envelope holds; and that
// playback stays undisturbed while an analysis runs beside it (jumps, and
// how late the window's once-a-second tick gets its position), measured on
// one core without and with an analysis in the same run, and beside a bare
// loop at the analysis' priority, which shows what any background work costs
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
// How much slower playback with an analysis beside it may be than without
// it or than beside a bare loop, whichever is slower: a figure that many
// samples make steady by this much, and at least by the machine's noise.
struct Margin {
  double ratio;
  double floorMs;
};
constexpr Margin kSteadyMargin{1.10, 1};
// The worst of a round is one moment per round, and the medians of the
// rounds' worsts differ by half as much again from run to run; the analysis,
// which reads and decodes where the bare loop only counts, was seen to add
// up to 2 ms to it over the loop's. A delay of a few milliseconds in most
// rounds still shows above that, and a more frequent one in the p95.
constexpr Margin kWorstMargin{1.50, 3};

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

// What one kind of round measured, in milliseconds: every jump and every
// tick, and the worst of each round.
struct Samples {
  std::vector<double> jumps;
  std::vector<double> worstJumps;
  std::vector<double> ticks;
  std::vector<double> worstTicks;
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

double WorstSince(const std::vector<double>& values, std::size_t first) {
  return *std::max_element(values.begin() + static_cast<std::ptrdiff_t>(first), values.end());
}

void AddRound(GstAudioPlayer& player, std::mt19937& random, Samples& samples) {
  constexpr int kJumpsPerRound = 30;
  constexpr int kTicksPerRound = 3;
  const std::size_t jumps = samples.jumps.size();
  AddJumpTimes(player, kJumpsPerRound, random, samples.jumps);
  samples.worstJumps.push_back(WorstSince(samples.jumps, jumps));
  const std::size_t ticks = samples.ticks.size();
  AddTickLateness(player, kTicksPerRound, samples.ticks);
  samples.worstTicks.push_back(WorstSince(samples.ticks, ticks));
}

// One figure of the three kinds of rounds.
struct Compared {
  double alone;
  double beside;
  double spin;
};

// How each figure is judged. Other programs on the machine now and then keep
// playback's threads from the processor for a few or a few hundred
// milliseconds, in rounds of every kind alike; the worst of a few hundred
// jumps is one such moment, and doubles or halves from one run to the next
// with nothing changed. So the worst is taken per round, and the figure is
// the median of the rounds' worsts: a few unlucky rounds do not move it, a
// delay that the analysis adds in most rounds does. The bare loop at the
// analysis' priority shows what any work in the background costs playback
// here, so the analysis is held to the slower of playback alone and beside
// the bare loop, with a margin for their being measured in other rounds.
// The bare loop meets that bound by its making. An analysis whose decoding
// thread kept its normal priority failed it by the jumps' p95 each time it
// was tried on two cores busy with builds; on a quiet machine it cost the
// jumps less than a millisecond, and passed.
void CompareDisturbance(const std::string& figure, const Compared& compared, Margin margin) {
  const double reference = std::max(compared.alone, compared.spin);
  const double allowed = std::max(reference * margin.ratio, reference + margin.floorMs);
  const bool passes = compared.beside <= allowed;
  std::printf("%-56s %7.2f ms without, %7.2f ms with analysis, %7.2f ms beside a bare loop: allowed %.2f ms, %s\n",
              figure.c_str(), compared.alone, compared.beside, compared.spin, allowed, passes ? "pass" : "FAIL");
  const std::string target = "<= slower of without, bare loop, +" + Fixed((margin.ratio - 1) * 100, 0, "%") +
                             " (>= +" + Fixed(margin.floorMs, 0, "ms") + ")";
  PrintFigure("pauses: " + figure + ", analysis running", Fixed(compared.beside, 2, "ms"), target,
              passes ? "pass" : "FAIL",
              "without " + Fixed(compared.alone, 2, "ms") + ", bare loop " + Fixed(compared.spin, 2, "ms"),
              Fixed(compared.beside / reference, 2, "x"));
}

Compared PercentileOf(const std::vector<double> Samples::*values, double fraction, const Samples& alone,
                      const Samples& beside, const Samples& spin) {
  return {Percentile(alone.*values, fraction), Percentile(beside.*values, fraction),
          Percentile(spin.*values, fraction)};
}

// A figure shown beside the judged ones, held to nothing.
void PrintUnjudged(const std::string& figure, const Compared& compared) {
  std::printf("%-56s %7.2f ms without, %7.2f ms with analysis, %7.2f ms beside a bare loop\n", figure.c_str(),
              compared.alone, compared.beside, compared.spin);
  PrintFigure("pauses: " + figure + ", analysis running", Fixed(compared.beside, 2, "ms"), "-", "-",
              "without " + Fixed(compared.alone, 2, "ms") + ", bare loop " + Fixed(compared.spin, 2, "ms"));
}

// Rounds without an analysis, with one, and with a bare loop in its place
// take turns, so that whatever else the machine does weighs on all alike.
// It all runs on one core, as on a machine whose other cores are busy: on
// two, the free one would hide what the analysis takes from playback, such
// as a processor it kept at a priority it should not have.
void MeasurePlayback(const bench::PauseBenchFiles& files) {
  constexpr int kRounds = 12;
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
  const std::string jumps = "jump (Stop+start+Play), 1 h MP3, ";
  const std::string ticks = "tick lateness, ";
  const std::string rounds = " of " + std::to_string(kRounds) + " rounds";
  CompareDisturbance(jumps + "p95 of " + std::to_string(alone.jumps.size()),
                     PercentileOf(&Samples::jumps, 0.95, alone, beside, spin), kSteadyMargin);
  CompareDisturbance(jumps + "worst of a round, median" + rounds,
                     PercentileOf(&Samples::worstJumps, 0.5, alone, beside, spin), kWorstMargin);
  // How far the machine's own stalls reached in the run.
  PrintUnjudged(jumps + "worst of all", PercentileOf(&Samples::jumps, 1.0, alone, beside, spin));
  // A tick wakes the player after a second's sleep. While any work runs in
  // the background the program never sleeps as a whole, and the system
  // weighs programs, not threads, against each other: the thread that wakes
  // gets no precedence over other programs, and the worst tick, a round's or
  // the run's, differs by ten times from one run to the next with nothing
  // changed. A tick late by that much is still far within the counters'
  // refresh, so only the typical tick is judged.
  CompareDisturbance(ticks + "median of " + std::to_string(alone.ticks.size()),
                     PercentileOf(&Samples::ticks, 0.5, alone, beside, spin), kSteadyMargin);
  PrintUnjudged(ticks + "worst of a round, median" + rounds,
                PercentileOf(&Samples::worstTicks, 0.5, alone, beside, spin));
  PrintUnjudged(ticks + "worst of all", PercentileOf(&Samples::ticks, 1.0, alone, beside, spin));
  PrintFigure("pauses: minutes of recording analysed beside playback", Fixed(analysedMinutes, 1, "min"));
}

}  // namespace

// With no argument every section runs; "analysis", "envelope", "playback"
// or "edges" runs that section alone. "--playback-here" is the playback
// section's child, which the parent runs on one core.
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
  if (only == "--playback-here") {
    MeasurePlayback(files);
    return 0;
  }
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
    std::printf("playback without and with an analysis beside it, on one core ...\n");
    std::fflush(stdout);
    // A fresh process: threads that GStreamer made for this one earlier
    // would keep running on any core.
    std::fputs(RunOnOneCore({Self(), "--playback-here"}).output.c_str(), stdout);
  }
  if (only.empty()) bench::MeasureHeardEdges();
  return 0;
}
