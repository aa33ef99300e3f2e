// How soon the sound starts after Play, heard through a PulseAudio server of
// the benchmark's own (its sink's monitor recorded), after the file sat open
// 0 s and 10 s. The anchor is gst-launch-1.0 playing the same file with
// playbin, started straight into PLAYING on the same server: the time from
// its launch to its first sound.
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "bench/common/Figure.h"
#include "player/GstAudioPlayer.h"
#include "tests/player/SoundFiles.h"
#include "tests/pulse/PrivatePulse.h"

extern char** environ;

namespace {

using namespace mirelda;
using test::MonotonicNs;
constexpr double kNsPerMs = 1e6;
constexpr double kTargetMs = 50;

void SleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Play to first sound, in milliseconds, or a negative number if none came.
double MireldaStart(const std::string& file, int openForMs) {
  test::MonitorRecording monitor;
  GstAudioPlayer player;
  player.SetFileName(file);
  player.Open();
  SleepMs(openForMs);
  const std::int64_t pressed = MonotonicNs();
  player.Play();
  SleepMs(1000);
  player.Stop();
  SleepMs(300);
  const auto first = monitor.FirstSoundAfter(pressed);
  return first ? (*first - pressed) / kNsPerMs : -1;
}

double GstLaunchStart(const std::string& file) {
  test::MonitorRecording monitor;
  const std::string uri = "uri=file://" + file;
  const char* argv[] = {"gst-launch-1.0", "-q", "playbin", uri.c_str(), nullptr};
  const std::int64_t launched = MonotonicNs();
  pid_t pid = -1;
  if (posix_spawnp(&pid, argv[0], nullptr, nullptr, const_cast<char**>(argv), environ) != 0) return -1;
  waitpid(pid, nullptr, 0);
  SleepMs(300);
  const auto first = monitor.FirstSoundAfter(launched);
  return first ? (*first - launched) / kNsPerMs : -1;
}

// The longest silence heard while the speed changes twice during play: from
// 100 % to 80 % (the first need of the stretcher, which builds the sound's
// pipeline anew) and from 80 % to 120 %.
std::vector<double> SpeedChangeGaps(const std::string& file) {
  test::MonitorRecording monitor;
  GstAudioPlayer player;
  player.SetFileName(file);
  player.Open();
  player.Play();
  std::vector<double> gaps;
  for (const int speed : {80, 120}) {
    SleepMs(1000);
    const std::int64_t changed = MonotonicNs();
    player.SetSpeed(speed);
    SleepMs(800);
    gaps.push_back(monitor.LongestSilence(changed - 200'000'000, changed + 600'000'000) / kNsPerMs);
  }
  player.Stop();
  return gaps;
}

void Report(const std::string& figure, const std::vector<double>& runs, double anchor) {
  const double worst = *std::max_element(runs.begin(), runs.end());
  std::printf("%-44s median %6.1f ms, worst %6.1f ms over %zu runs\n", figure.c_str(), Median(runs), worst,
              runs.size());
  const bool heard = *std::min_element(runs.begin(), runs.end()) >= 0;
  bench::PrintFigure("sound start: " + figure + " (worst)", bench::Fixed(worst, 1, "ms"),
                     "< " + bench::Fixed(kTargetMs, 0, "ms"), heard && worst < kTargetMs ? "pass" : "FAIL",
                     "gst-launch playbin " + bench::Fixed(anchor, 1, "ms"), bench::Fixed(worst / anchor, 2, ""));
}

}  // namespace

int main() {
  unsetenv("MIRELDA_AUDIO_SINK");
  test::PrivatePulse pulse;
  if (!pulse.Running()) {
    std::fprintf(stderr, "no private sound server: %s\n", pulse.WhyNot().c_str());
    return 1;
  }
  test::TempDir dir;
  const std::string file = dir.File("tone.wav");
  test::RunToEnd("audiotestsrc wave=sine freq=440 volume=0.5 samplesperbuffer=4800 num-buffers=50 ! "
                 "audio/x-raw,rate=48000,channels=1 ! wavenc ! filesink name=out",
                 file);

  std::vector<double> anchorRuns;
  for (int run = 0; run < 5; ++run) anchorRuns.push_back(GstLaunchStart(file));
  const double anchor = Median(anchorRuns);
  std::printf("%-44s median %6.1f ms\n", "gst-launch-1.0 playbin, launch to first sound", anchor);

  for (const int openForMs : {0, 10000}) {
    std::vector<double> runs;
    for (int run = 0; run < (openForMs == 0 ? 5 : 3); ++run) runs.push_back(MireldaStart(file, openForMs));
    Report("Play to first sound, opened " + std::to_string(openForMs / 1000) + " s before", runs, anchor);
  }

  const std::vector<double> gaps = SpeedChangeGaps(file);
  const char* changes[] = {"100 % to 80 %, first use of the stretcher", "80 % to 120 %"};
  for (std::size_t i = 0; i < gaps.size(); ++i) {
    std::printf("longest silence, speed %-40s %6.1f ms\n", changes[i], gaps[i]);
    bench::PrintFigure(std::string("sound start: longest silence, speed ") + changes[i],
                       bench::Fixed(gaps[i], 1, "ms"), "< 100 ms", gaps[i] < 100 ? "pass" : "FAIL");
  }
  return 0;
}
