// A working day by ear: the built program runs its cycle over a three-hour
// recording for an hour while keys are typed, and its last minutes are
// compared with its first. Not run by bench/run-all.sh: it takes the hour.
//
//   bench_soak [--minutes 60] [--window 5]
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "bench/common/Figure.h"
#include "bench/common/Measures.h"
#include "bench/soak/SoakDay.h"
#include "bench/soak/SoakFigures.h"
#include "tests/player/SoundFiles.h"
#include "tests/pulse/PrivatePulse.h"

namespace mirelda::bench {
namespace {

constexpr int kRecordingSeconds = 3 * 3600;
// Noise at 16 kHz in FLAC: a quarter of a gigabyte for the three hours, where
// 48 kHz WAV would be a whole one.
const test::SoundFormat kRecordingFormat{"flac-16k", ".flac", "audioresample ! audio/x-raw,rate=16000 ! flacenc", {}};

bool ReadOptions(int argc, char** argv, DayPlan& plan) {
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    const int value = std::atoi(argv[i + 1]);
    if (option == "--minutes" && value > 0) {
      plan.minutes = value;
    } else if (option == "--window" && value > 0) {
      plan.windowMinutes = value;
    } else {
      return false;
    }
  }
  return argc % 2 == 1 && 2 * plan.windowMinutes <= plan.minutes;
}

std::string FirstLineOf(const std::string& path, const std::string& prefix = "") {
  std::ifstream file(path);
  for (std::string line; std::getline(file, line);)
    if (line.rfind(prefix, 0) == 0) return line;
  return "?";
}

void PrintMachine(const char* when) {
  std::printf("%s: load average %s (%u cores: %s)\n", when, FirstLineOf("/proc/loadavg").c_str(),
              std::thread::hardware_concurrency(), FirstLineOf("/proc/cpuinfo", "model name").c_str());
  std::fflush(stdout);
}

// With the run's fields the cycle moves on by 6 s of sound in 16 s (a play
// lasts until the tick after its seconds ran out), under 0.4 s a second;
// Skip in a pause moves it no further, Back moves it back.
double ReachSeconds(const DayPlan& plan) { return plan.minutes * 60 * 0.5 + 300; }

int Soak(const DayPlan& plan) {
  PrintMachine("start");
  test::PrivatePulse pulse;
  if (!pulse.Running()) {
    std::printf("no private sound server: %s\n", pulse.WhyNot().c_str());
    PrintFigure("soak", "skipped: no sound server");
    return 1;
  }
  test::TempDir dir;
  const std::string path = dir.File("three-hours" + kRecordingFormat.extension);
  const double madeIn = SecondsOf([&] { test::MakeNoiseFile(path, kRecordingFormat, kRecordingSeconds); });
  std::vector<float> file;
  const double decodedIn = SecondsOf([&] { file = test::DecodeStart(path, ReachSeconds(plan)); });
  std::printf("%d h of pink noise, 16 kHz FLAC, made in %.0f s; its first %.0f min decoded in %.0f s\n",
              kRecordingSeconds / 3600, madeIn, ReachSeconds(plan) / 60, decodedIn);

  test::RunningMirelda program("");
  if (!program.Running()) {
    std::printf("the program did not start: %s\n", program.WhyNot().c_str());
    PrintFigure("soak", "skipped: the program did not start");
    return 1;
  }
  const test::ProgramRun run{.sound = path};
  std::printf("Play %d, Cycles %d, Shift back %d, Pause %d for %d min; the first and last %d min compared\n", run.play,
              run.cycles, run.shiftBack, run.pause, plan.minutes, plan.windowMinutes);
  std::fflush(stdout);
  EndDayEarlyOnSignals();
  const DayLog log = WorkDay(program, run, file, plan);
  PrintMachine("end");
  PrintSoakFigures(log, plan);
  const std::string programLog = program.Log();
  if (!programLog.empty()) std::printf("the program's log:\n%s\n", programLog.c_str());
  return 0;
}

}  // namespace
}  // namespace mirelda::bench

int main(int argc, char** argv) {
  mirelda::bench::DayPlan plan;
  if (!mirelda::bench::ReadOptions(argc, argv, plan)) {
    std::fprintf(stderr, "usage: %s [--minutes 60] [--window 5]  (the window at most half the minutes)\n", argv[0]);
    return 2;
  }
  return mirelda::bench::Soak(plan);
}
