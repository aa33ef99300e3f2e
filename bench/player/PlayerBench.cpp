// Figures of the GStreamer player: open and jump latency on long files, the
// accuracy of jumps per format at normal and other speeds, CPU against plain
// GStreamer playing the same file into the same sink (at normal speed and at
// 80 %), and peak memory while playing three hours of WAV; and the sound
// choices: their CPU, the gap a change leaves, what noise reduction and
// levelling do to speech, and the jumps heard with every choice on.
// Every sound goes to "fakesink sync=true" (real time, no device), except
// the accuracy runs, which play into the tests' recording sink.
#include "bench/common/ChildRun.h"
#include "bench/common/Figure.h"
#include "bench/common/JumpTimes.h"
#include "bench/common/Measures.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "bench/player/BenchFiles.h"
#include "bench/player/HeardJumpFigures.h"
#include "bench/player/SoundChoiceFigures.h"
#include "bench/player/StretchedPlaybin.h"
#include "playback/Speed.h"
#include "player/GstAudioPlayer.h"
#include "tests/player/PlayerTestSupport.h"
#include "tests/player/ProbeSink.h"
#include "tests/player/SoundFiles.h"

namespace {

using namespace mirelda;
using bench::Clock;
constexpr const char* kSilentSink = "fakesink sync=true";
// The player prefers the mpg123 decoder for MP3; plain GStreamer is given the
// same one, so that the two differ only in what drives the pipeline.
constexpr const char* kMpg123First = "GST_PLUGIN_FEATURE_RANK=mpg123audiodec:primary";
// The slower speed at which CPU is measured, in percent.
constexpr int kSlowerSpeed = 80;

using bench::MsSince;
using bench::Percentile;
using bench::SleepMs;

struct Row {
  std::string figure;
  std::string value;
  std::string target;
  std::string verdict;
  std::string anchor = "-";
  std::string ratio = "-";
};

class Report {
 public:
  // Lower is better for every figure here.
  void Add(const std::string& figure, double value, const char* unit, double target) {
    rows_.push_back({figure, Format(value, unit), "< " + Format(target, unit),
                     value < target ? "pass" : "FAIL"});
  }
  void AddAtMost(const std::string& figure, double value, const char* unit, double target) {
    rows_.push_back({figure, Format(value, unit), "<= " + Format(target, unit),
                     value <= target ? "pass" : "FAIL"});
  }
  // Held to a target, shown beside a related figure of the same run.
  void AddBeside(const std::string& figure, double value, const char* unit, double target,
                 const std::string& anchorName, double anchor) {
    rows_.push_back({figure, Format(value, unit), "<= " + Format(target, unit), value <= target ? "pass" : "FAIL",
                     anchorName + " " + Format(anchor, unit)});
  }
  // Higher is better.
  void AddAtLeast(const std::string& figure, double value, const char* unit, double target) {
    rows_.push_back({figure, Format(value, unit), ">= " + Format(target, unit), value >= target ? "pass" : "FAIL"});
  }
  void AddInfo(const std::string& figure, double value, const char* unit) {
    rows_.push_back({figure, Format(value, unit), "-", "-"});
  }
  // Held to at most `maxRatio` times the same figure of an anchor measured
  // in the same run.
  void AddAgainstAnchor(const std::string& figure, double value, const std::string& anchorName, double anchor,
                        const char* unit, double maxRatio) {
    const double ratio = value / anchor;
    rows_.push_back({figure, Format(value, unit), "<= " + Format(maxRatio, "x") + " anchor",
                     ratio <= maxRatio ? "pass" : "FAIL", anchorName + " " + Format(anchor, unit),
                     mirelda::bench::Fixed(ratio, 2, "")});
  }
  void Print() const {
    std::printf("\n%-52s %14s %14s  %s\n", "figure", "value", "target", "result");
    for (const Row& row : rows_) {
      std::printf("%-52s %14s %14s  %s", row.figure.c_str(), row.value.c_str(), row.target.c_str(),
                  row.verdict.c_str());
      if (row.anchor != "-") std::printf("  (anchor %s, ratio %s)", row.anchor.c_str(), row.ratio.c_str());
      std::printf("\n");
    }
    for (const Row& row : rows_)
      mirelda::bench::PrintFigure("player: " + row.figure, row.value, row.target, row.verdict, row.anchor,
                                  row.ratio);
  }

 private:
  static std::string Format(double value, const char* unit) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f %s", value < 10 ? 2 : 1, value, unit);
    return text;
  }
  std::vector<Row> rows_;
};

void OpenFile(AudioPlayer& player, const std::string& path) {
  player.SetFileName(path);
  player.Open();
  player.SetTimeFormat(TimeFormat::Milliseconds);
}

// ---- modes run in a child process, so they start from a fresh process ----

int FirstOpen(const std::string& path) {
  GstAudioPlayer player;
  const auto start = Clock::now();
  OpenFile(player, path);
  std::printf("%.3f\n", MsSince(start));
  return 0;
}

// Plays the whole file at `speed`, asking for the position as often as the
// window's tick does: once per second of the recording. The speed is set
// before the file is opened, so that the sound is built only once, as plain
// GStreamer's is.
int PlayToEnd(const std::string& path, int speed, const SoundChoices& choices = {}) {
  GstAudioPlayer player;
  player.SetSpeed(speed);
  player.SetSoundChoices(choices);
  OpenFile(player, path);
  player.Play();
  while (player.Position() < player.Length()) SleepMs(WallMsFor(1000, speed));
  return 0;
}

int PlayForMemory(const std::string& path) {
  GstAudioPlayer player;
  OpenFile(player, path);
  player.Play();
  std::mt19937 random(3);
  for (int jump = 0; jump < 30; ++jump) {
    SleepMs(100);
    player.Stop();
    player.SetStartPosition(static_cast<std::int32_t>(random() % player.Length()));
    player.Play();
  }
  SleepMs(2000);
  player.Position();
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) std::printf("%ld\n", std::atol(line.c_str() + 6));
  return 0;
}

// ---- the parent's side ----

using bench::ChildRun;
using bench::RunChild;
using bench::Self;

struct Named {
  const char* name;
  std::string path;
};

void MeasureOpens(const std::vector<Named>& files, const std::string& firstFile, Report& report) {
  const double first = std::atof(RunChild({Self(), "--first-open", firstFile}).output.c_str());
  report.Add("open: first in the process (MP3 without Xing)", first, "ms", 250);
  GstAudioPlayer player;
  OpenFile(player, files.front().path);  // warms this process up
  for (const Named& file : files) {
    std::vector<double> times;
    for (int round = 0; round < 11; ++round) {
      const auto start = Clock::now();
      OpenFile(player, file.path);
      times.push_back(MsSince(start));
    }
    report.Add(std::string("open: later, median, ") + file.name, Percentile(times, 0.5), "ms", 50);
  }
}

void MeasureLengths(const std::vector<Named>& files, Report& report) {
  GstAudioPlayer player;
  for (const Named& file : files) {
    OpenFile(player, file.path);
    const double error = std::abs(player.Length() - test::DecodedLengthMs(file.path));
    report.Add(std::string("length error vs. full decode, ") + file.name, error, "ms", 50);
  }
}

void MeasureJumps(const std::vector<Named>& files, Report& report) {
  GstAudioPlayer player;
  std::mt19937 random(1);
  for (const Named& file : files) {
    OpenFile(player, file.path);
    std::vector<double> times;
    bench::AddJumpTimes(player, 100, random, times);
    const std::string name = std::string("jump (Stop+start+Play), ") + file.name;
    report.Add(name + ", median", Percentile(times, 0.5), "ms", 10);
    report.Add(name + ", p95", Percentile(times, 0.95), "ms", 50);
    report.Add(name + ", max", Percentile(times, 1.0), "ms", 100);
  }
}

constexpr long kPerMs = test::kProbeRate / 1000;

// The formats of the accuracy runs, each with how far from its target a jump
// may land: MP3 and AAC by up to their codec's fixed delay.
constexpr std::pair<const char*, double> kAccuracyFormats[]{
    {"wav", 1},       {"flac", 1},       {"vorbis", 1}, {"opus", 1},
    {"mp3-xing", 30}, {"mp3-plain", 30}, {"m4a", 30}};

// Sound goes to the tests' recording sink while this lives.
struct ProbeSinkInUse {
  ProbeSinkInUse() {
    test::RegisterProbeSink();
    setenv("MIRELDA_AUDIO_SINK", test::kProbeSinkDescription, 1);
  }
  ~ProbeSinkInUse() { setenv("MIRELDA_AUDIO_SINK", kSilentSink, 1); }
  ProbeSinkInUse(const ProbeSinkInUse&) = delete;
  ProbeSinkInUse& operator=(const ProbeSinkInUse&) = delete;
};

std::int32_t RandomTarget(std::mt19937& random, GstAudioPlayer& player) {
  return static_cast<std::int32_t>(random() % (player.Length() - 200));
}

// How far from the target a jump lands; a jump that brings no sound at all
// counts as missing by a whole second.
double LandingErrorMs(GstAudioPlayer& player, const std::vector<float>& reference, std::int32_t target,
                      std::size_t heard) {
  return test::LandingErrorMs(player, reference, target, heard, 100).value_or(1000);
}

// The worst of `jumps` jumps to random places in the open file, each judged
// by the first `heard` samples it brings.
double WorstLanding(GstAudioPlayer& player, const std::vector<float>& reference, std::mt19937& random, int jumps,
                    std::size_t heard) {
  double worst = 0;
  for (int jump = 0; jump < jumps; ++jump)
    worst = std::max(worst, LandingErrorMs(player, reference, RandomTarget(random, player), heard));
  return worst;
}

// Opens the minute of noise in `format` and gives its plain decode.
std::vector<float> OpenNoiseMinute(GstAudioPlayer& player, const bench::BenchFiles& files, const char* format) {
  const std::string path = bench::NoiseMinute(files, format);
  std::vector<float> reference = test::DecodeWhole(path);
  OpenFile(player, path);
  return reference;
}

void MeasureAccuracy(const bench::BenchFiles& files, Report& report) {
  const ProbeSinkInUse probe;
  GstAudioPlayer player;
  std::mt19937 random(2);
  for (const auto& [format, tolerance] : kAccuracyFormats) {
    const std::vector<float> reference = OpenNoiseMinute(player, files, format);
    const double worst = WorstLanding(player, reference, random, 100, 2400);
    report.AddAtMost(std::string("jump accuracy, worst of 100, ") + format, worst, "ms", tolerance);
  }
}

// At other speeds the sound is stretched and matches the file sample for
// sample only at its start: scaletempo, made anew at every jump (see
// player/Playbin.cpp), puts out its first stride (30 ms by default) as the
// recording itself from the first sample it is given, faded in over the
// first 6 ms; only the strides after it are blended from further on. So the first 24 ms
// heard are found in the plain decode as at normal speed, and in an
// uncompressed file the search finds the very sample. Sound left over from
// before the jump, or a start clipped in the wrong place, moves what is found.
void MeasureAccuracyAtSpeeds(const bench::BenchFiles& files, Report& report) {
  constexpr int kJumps = 25;
  constexpr std::size_t kFirstStride = 24 * kPerMs;
  const ProbeSinkInUse probe;
  GstAudioPlayer player;
  std::mt19937 random(4);
  for (const auto& [format, tolerance] : kAccuracyFormats) {
    const std::vector<float> reference = OpenNoiseMinute(player, files, format);
    for (const int speed : {50, 80, 150, 200}) {
      player.SetSpeed(speed);
      const double worst = WorstLanding(player, reference, random, kJumps, kFirstStride);
      report.AddAtMost("jump accuracy at " + std::to_string(speed) + " %, worst of " + std::to_string(kJumps) +
                           ", " + format,
                       worst, "ms", tolerance);
    }
  }
}

// The program a user starts, heard the same way, beside the player driven
// directly as the cycle drives it (the figure above, from the same run): a
// program that differs from its parts shows here.
void ReportProgramHeardJumps(const std::vector<std::string>& noise, int speed, const bench::HeardJumpFigure& parts,
                             Report& report) {
  constexpr double kTargetMs = 20;
  const bench::HeardJumpFigure program = bench::MeasureProgramHeardJumps(noise, speed);
  const std::string at = "program: heard jump error at " + std::to_string(speed) + " % (" +
                         std::to_string(program.jumps) + " jumps, WAV+MP3), ";
  const std::string anchor = "the player driven directly";
  report.AddBeside(at + "median", program.jumps ? program.medianMs : 1000, "ms", kTargetMs, anchor, parts.medianMs);
  if (speed == kNormalSpeed)
    report.AddBeside(at + "max", program.jumps ? program.maxMs : 1000, "ms", kTargetMs, anchor, parts.maxMs);
  else
    report.AddInfo(at + "max", program.maxMs, "ms");
}

// Sound outputs a user can name instead of the desktop's, as the program's
// users have: its jumps must be heard where they are in those too.
constexpr std::array<const char*, 2> kChosenSinks{"pulsesink", "pulsesink buffer-time=40000 latency-time=10000"};

void ReportProgramHeardJumpsIn(const std::array<const char*, 2>& sinks, const std::vector<std::string>& noise,
                               const bench::HeardJumpFigure& parts, Report& report) {
  constexpr double kTargetMs = 20;
  for (const char* sink : sinks) {
    const bench::HeardJumpFigure program = bench::MeasureProgramHeardJumps(noise, kNormalSpeed, sink);
    const std::string at = "program into " + std::string(sink) + ": heard jump error (" +
                           std::to_string(program.jumps) + " jumps, WAV+MP3), ";
    const std::string anchor = "the player driven directly";
    report.AddBeside(at + "max", program.jumps ? program.maxMs : 1000, "ms", kTargetMs, anchor, parts.maxMs);
  }
}

// What a listener hears at the cycle's jumps, through a private PulseAudio
// server, against the counters' jumps; beside it, the worst landing of the
// player's own jumps into the recording sink at the same speed, in the same
// run. At normal speed every jump counts; at other speeds the stretcher's
// strides blur a single edge (see tests/pulse/HeardJumpsTest.cpp), so the
// median is held to the target and the largest only shown.
void MeasureHeardJumps(const bench::BenchFiles& files, Report& report) {
  constexpr double kTargetMs = 20;
  const std::vector<std::string> noise{bench::NoiseMinute(files, "wav"), bench::NoiseMinute(files, "mp3-plain")};
  for (const int speed : {100, 50, 200}) {
    double landing = 0;
    {
      const ProbeSinkInUse probe;
      GstAudioPlayer player;
      std::mt19937 random(6);
      const std::vector<float> reference = OpenNoiseMinute(player, files, "wav");
      player.SetSpeed(speed);
      landing = WorstLanding(player, reference, random, 10, 24 * kPerMs);
    }
    const bench::HeardJumpFigure heard = bench::MeasureHeardJumps(noise, speed, 2);
    const std::string at = "heard jump error at " + std::to_string(speed) + " % (" + std::to_string(heard.jumps) +
                           " jumps, WAV+MP3), ";
    const std::string anchor = "player landing, worst of 10";
    report.AddBeside(at + "median", heard.jumps ? heard.medianMs : 1000, "ms", kTargetMs, anchor, landing);
    if (speed == kNormalSpeed)
      report.AddBeside(at + "max", heard.jumps ? heard.maxMs : 1000, "ms", kTargetMs, anchor, landing);
    else
      report.AddInfo(at + "max", heard.maxMs, "ms");
    ReportProgramHeardJumps(noise, speed, heard, report);
    if (speed == kNormalSpeed) ReportProgramHeardJumpsIn(kChosenSinks, noise, heard, report);
  }
}

// A run's CPU time moves by a tenth or more with whatever else the machine
// does meanwhile (other builds, the frequency the cores run at), so one run
// of each says little about the two. The player and the anchor take turns,
// each pair in the other order from the one before, so that the two runs of
// a pair meet the same load; the figure is the median of the pairs' ratios.
constexpr int kCpuPairs = 5;

struct TurnTaken {
  std::vector<double> ours;
  std::vector<double> anchor;
};

TurnTaken TakeTurns(const std::function<double()>& ours, const std::function<double()>& anchor) {
  TurnTaken cpu;
  for (int pair = 0; pair < kCpuPairs; ++pair) {
    if (pair % 2 == 0) cpu.ours.push_back(ours());
    cpu.anchor.push_back(anchor());
    if (pair % 2 == 1) cpu.ours.push_back(ours());
    std::printf("  pair %d: ours %.1f ms, anchor %.1f ms, ratio %.2f\n", pair + 1, cpu.ours.back() * 1000,
                cpu.anchor.back() * 1000, cpu.ours.back() / cpu.anchor.back());
    std::fflush(stdout);
  }
  return cpu;
}

void MeasureCpu(const std::string& mp3, Report& report) {
  const std::string uri = "file://" + std::filesystem::absolute(mp3).string();
  const TurnTaken cpu = TakeTurns(
      [&] { return RunChild({Self(), "--play-to-end", mp3}).cpuSeconds; },
      [&] {
        return RunChild({"gst-launch-1.0", "-q", "playbin", "uri=" + uri, std::string("audio-sink=") + kSilentSink},
                        kMpg123First)
            .cpuSeconds;
      });
  std::vector<double> ratios;
  for (std::size_t pair = 0; pair < cpu.ours.size(); ++pair) ratios.push_back(cpu.ours[pair] / cpu.anchor[pair]);
  const std::string median = ", median of " + std::to_string(kCpuPairs);
  report.AddInfo("CPU, 30 s MP3, our player" + median, Percentile(cpu.ours, 0.5) * 1000, "ms");
  report.AddInfo("CPU, 30 s MP3, gst-launch-1.0 playbin" + median, Percentile(cpu.anchor, 0.5) * 1000, "ms");
  report.AddAtMost("CPU ratio, ours / gst-launch, median of the pairs", Percentile(ratios, 0.5), "x", 1.1);
}

void MeasureCpuAtSlowerSpeed(const std::string& mp3, Report& report) {
  const double ours = RunChild({Self(), "--play-to-end-slower", mp3}).cpuSeconds;
  const double theirs = RunChild({Self(), "--playbin-slower", mp3}, kMpg123First).cpuSeconds;
  report.AddAgainstAnchor("CPU at " + std::to_string(kSlowerSpeed) + " %, 30 s MP3, our player", ours * 1000,
                          "playbin+scaletempo", theirs * 1000, "ms", 1.5);
}

// The player with every sound choice on against the same player with all
// off, and that against plain GStreamer, taking turns as above.
void MeasureSoundChoicesCpu(const std::string& mp3, Report& report) {
  const std::string uri = "file://" + std::filesystem::absolute(mp3).string();
  std::vector<double> off, every, anchor;
  for (int round = 0; round < 3; ++round) {
    const auto runOff = [&] { off.push_back(RunChild({Self(), "--play-to-end", mp3}).cpuSeconds); };
    const auto runEvery = [&] { every.push_back(RunChild({Self(), "--play-to-end-every-choice", mp3}).cpuSeconds); };
    const auto runAnchor = [&] {
      anchor.push_back(RunChild({"gst-launch-1.0", "-q", "playbin", "uri=" + uri,
                                 std::string("audio-sink=") + kSilentSink},
                                kMpg123First)
                           .cpuSeconds);
    };
    if (round % 2 == 0) {
      runOff(), runEvery(), runAnchor();
    } else {
      runAnchor(), runEvery(), runOff();
    }
    std::printf("  round %d: all off %.1f ms, every choice on %.1f ms, gst-launch %.1f ms\n", round + 1,
                off.back() * 1000, every.back() * 1000, anchor.back() * 1000);
    std::fflush(stdout);
  }
  const double offMs = Percentile(off, 0.5) * 1000;
  report.AddAgainstAnchor("CPU, every sound choice on, 30 s MP3, median of 3", Percentile(every, 0.5) * 1000,
                          "all off", offMs, "ms", 2.0);
  report.AddAgainstAnchor("CPU, every sound choice off, 30 s MP3, median of 3", offMs, "gst-launch playbin",
                          Percentile(anchor, 0.5) * 1000, "ms", 1.1);
}

// Through a private sound server: changing the choices while playing, noise
// reduction and levelling on speech, and the cycle's jumps with every
// choice on.
void MeasureSoundChoicesHeard(const bench::BenchFiles& files, Report& report) {
  const bench::ChangeGapFigure gaps = bench::MeasureChangeGaps();
  report.AddAtMost("longest silence at a change of sound choices (" + std::to_string(gaps.changes) + ")",
                   gaps.longestMs, "ms", 50);
  const bench::NoiseFigure noise = bench::MeasureNoiseReduction();
  report.AddAtLeast("noise in pauses lowered by Strong, 10 dB SNR speech", noise.noiseDropDb, "dB", 10);
  report.AddAtMost("speech level change by Strong (absolute)", std::abs(noise.speechChangeDb), "dB", 3);
  report.AddBeside("loud and quiet speaker apart with Even out", bench::MeasureEvenedSpread(), "dB", 6,
                   "as recorded", 20);
  // The recordings are nothing but noise, which Strong noise reduction
  // takes down so far that the first sound of a play is now and then no
  // longer found in the file: the jumps are judged with it reduced
  // moderately, and Strong's figures only shown.
  const std::vector<std::string> noiseFiles{bench::NoiseMinute(files, "wav"), bench::NoiseMinute(files, "mp3-plain")};
  SoundChoices moderate = bench::EveryChoiceOn();
  moderate.noise = NoiseReduction::Moderate;
  for (const int speed : {100, 50, 200}) {
    const bench::HeardJumpFigure heard = bench::MeasureHeardJumps(noiseFiles, speed, 1, moderate);
    const std::string at = "heard jump error, every choice on, " + std::to_string(speed) + " % (" +
                           std::to_string(heard.jumps) + " jumps), ";
    report.AddAtMost(at + "median", heard.jumps ? heard.medianMs : 1000, "ms", 20);
    if (speed == kNormalSpeed)
      report.AddAtMost(at + "max", heard.jumps ? heard.maxMs : 1000, "ms", 20);
    else
      report.AddInfo(at + "max", heard.maxMs, "ms");
  }
  const bench::HeardJumpFigure strong = bench::MeasureHeardJumps(noiseFiles, kNormalSpeed, 1, bench::EveryChoiceOn());
  const std::string at = "heard jump error, Strong noise reduction, 100 % (" + std::to_string(strong.jumps) + " jumps), ";
  report.AddInfo(at + "median", strong.medianMs, "ms");
  report.AddInfo(at + "max", strong.maxMs, "ms");
}

void MeasureMemory(const std::string& wav, Report& report) {
  const double kb = std::atof(RunChild({Self(), "--memory", wav}).output.c_str());
  report.AddInfo("peak memory (VmHWM) playing the 3-hour WAV", kb / 1024, "MiB");
}

std::vector<Named> LongFiles(const bench::BenchFiles& files) {
  return {{"3 h WAV", files.wav3h},
          {"1 h MP3 VBR Xing", files.mp3Xing},
          {"1 h MP3 VBR no Xing", files.mp3Plain},
          {"1 h M4A", files.m4a}};
}

// A section of the run; `--only NAME` runs it alone.
struct Section {
  const char* name;
  const char* progress;
  bool playsThreeHourWav;
  void (*run)(const bench::BenchFiles& files, Report& report);
};

const Section kSections[]{
    {"opens", "opens", true,
     [](const bench::BenchFiles& files, Report& report) { MeasureOpens(LongFiles(files), files.mp3Plain, report); }},
    {"lengths", "lengths", true,
     [](const bench::BenchFiles& files, Report& report) { MeasureLengths(LongFiles(files), report); }},
    {"jumps", "jumps", true,
     [](const bench::BenchFiles& files, Report& report) { MeasureJumps(LongFiles(files), report); }},
    {"accuracy", "jump accuracy", false, MeasureAccuracy},
    {"accuracy-at-speeds", "jump accuracy at 50, 80, 150 and 200 %", false, MeasureAccuracyAtSpeeds},
    {"heard", "heard jumps through a private sound server", false, MeasureHeardJumps},
    {"cpu", "CPU (5 pairs of 30 s runs, taking turns)", false,
     [](const bench::BenchFiles& files, Report& report) { MeasureCpu(files.mp3Short, report); }},
    {"cpu-slower", "CPU at 80 % (2 x 37.5 s)", false,
     [](const bench::BenchFiles& files, Report& report) { MeasureCpuAtSlowerSpeed(files.mp3Short, report); }},
    {"sound-cpu", "CPU with every sound choice on and off (3 rounds of three 30 s runs)", false,
     [](const bench::BenchFiles& files, Report& report) { MeasureSoundChoicesCpu(files.mp3Short, report); }},
    {"sound-heard", "sound choices heard through a private sound server", false, MeasureSoundChoicesHeard},
    {"memory", "memory", true,
     [](const bench::BenchFiles& files, Report& report) { MeasureMemory(files.wav3h, report); }},
};

int RunMode(const std::string& mode, const std::string& path) {
  if (mode == "--first-open") return FirstOpen(path);
  if (mode == "--play-to-end") return PlayToEnd(path, kNormalSpeed);
  if (mode == "--play-to-end-slower") return PlayToEnd(path, kSlowerSpeed);
  if (mode == "--play-to-end-every-choice") return PlayToEnd(path, kNormalSpeed, bench::EveryChoiceOn());
  if (mode == "--playbin-slower") return bench::PlayStretchedWithPlaybin(path, kSilentSink, kSlowerSpeed / 100.0);
  if (mode == "--memory") return PlayForMemory(path);
  return 2;
}

int RunSections(const std::string& only) {
  std::vector<const Section*> chosen;
  for (const Section& section : kSections)
    if (only.empty() || only == section.name) chosen.push_back(&section);
  if (chosen.empty()) {
    std::fprintf(stderr, "no section %s; there are:", only.c_str());
    for (const Section& section : kSections) std::fprintf(stderr, " %s", section.name);
    std::fprintf(stderr, "\n");
    return 2;
  }
  const bench::BenchFiles files = bench::PrepareBenchFiles();
  const bool threeHours = std::any_of(chosen.begin(), chosen.end(),
                                      [](const Section* section) { return section->playsThreeHourWav; });
  if (threeHours) bench::MakeThreeHourWav(files);
  Report report;
  for (const Section* section : chosen) {
    std::printf("%s ...\n", section->progress);
    std::fflush(stdout);
    section->run(files, report);
  }
  if (threeHours) std::filesystem::remove(files.wav3h);
  report.Print();
  return 0;
}

}  // namespace

// With no arguments, every section; `--only NAME`, one of them. The other
// forms are the modes the benchmark runs in child processes.
int main(int argc, char** argv) {
  setenv("MIRELDA_AUDIO_SINK", kSilentSink, 1);
  if (argc == 3 && std::string(argv[1]) != "--only") return RunMode(argv[1], argv[2]);
  if (argc != 1 && argc != 3) return 2;
  return RunSections(argc == 3 ? argv[2] : "");
}
