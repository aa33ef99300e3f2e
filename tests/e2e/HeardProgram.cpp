#include "tests/e2e/HeardProgram.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "tests/e2e/RunningMirelda.h"
#include "tests/player/SoundFiles.h"
#include "tests/pulse/PrivatePulse.h"

namespace mirelda::test {
namespace {

using std::chrono::milliseconds;

constexpr long kPerMs = MonitorRecording::kRate / 1000;
// How far from where the cycle's jump puts it a play's start is looked for:
// a fragment at pauses starts in a pause near there.
constexpr long kClockRadiusMs = 400;
constexpr long kPausesRadiusMs = 1600;
// Time for the opened sound's pauses to be found, as for a user who opened
// the recording a moment ago.
constexpr int kSettleMs = 3000;

void SleepMs(int ms) { std::this_thread::sleep_for(milliseconds(ms)); }

void SetSpeed(RunningMirelda& program, int speed) {
  constexpr int kStep = 10;
  for (int at = 100; at > speed; at -= kStep) program.Key("F3");
  for (int at = 100; at < speed; at += kStep) program.Key("F4");
}

// Waits until `plays` plays have been heard whole: the one after them has
// begun, or the sound has stayed silent for longer than a pause.
MonitorRecording::Recorded WaitForPlays(const MonitorRecording& monitor, const ProgramRun& run,
                                        std::int64_t pressedNs) {
  const auto perPlay = milliseconds((run.play + 1) * 100'000 / run.speed + run.pause * 1000 + 1000);
  const auto deadline = std::chrono::steady_clock::now() + perPlay * (run.plays + 1);
  for (;;) {
    SleepMs(500);
    MonitorRecording::Recorded heard = monitor.Samples();
    const std::vector<SoundStretch> stretches = PlaysSince(heard, pressedNs, run);
    const bool silentSince =
        !stretches.empty() && heard.samples.size() - stretches.back().end > static_cast<std::size_t>(
                                                                               (run.pause + 2) * 1000 * kPerMs);
    if (stretches.size() > static_cast<std::size_t>(run.plays) ||
        (stretches.size() == static_cast<std::size_t>(run.plays) && silentSince) ||
        std::chrono::steady_clock::now() > deadline)
      return heard;
  }
}

}  // namespace

// Plays are told apart by the pause between them; a shorter silence is the
// sound server running dry for a moment on a busy machine, within one play,
// and its edges are not the play's.
std::vector<SoundStretch> PlaysSince(const MonitorRecording::Recorded& heard, std::int64_t fromNs,
                                     const ProgramRun& run) {
  const long leastGapMs = std::max(100, run.pause * 1000 / 2);
  std::vector<SoundStretch> since;
  for (const SoundStretch& stretch : SoundStretches(heard.samples, leastGapMs))
    if (heard.TimeOf(stretch.begin) >= fromNs) since.push_back(stretch);
  return since;
}

void SetUpCycle(RunningMirelda& program, const ProgramRun& run) {
  program.OpenSound(run.sound);
  SleepMs(kSettleMs);
  program.SetCycleField(1, run.play);
  program.SetCycleField(2, run.cycles);
  program.SetCycleField(3, run.shiftBack);
  program.SetCycleField(4, run.pause);
  SetSpeed(program, run.speed);
}

int CycleJumpMs(const ProgramRun& run, std::size_t index) {
  const bool replay = index % static_cast<std::size_t>(run.cycles) != 0;
  return (replay ? run.play : run.shiftBack) * 1000;
}

std::vector<PlacedStretch> HearProgram(const ProgramRun& run, std::string& whyNot) {
  const std::vector<float> file = DecodeWhole(run.sound);
  // Seconds of buffer, so that a busy machine loses nothing of what was heard.
  MonitorRecording monitor(3000);
  std::vector<std::string> environment;
  if (!run.audioSink.empty()) environment.push_back("MIRELDA_AUDIO_SINK=" + run.audioSink);
  RunningMirelda program(run.atPauses ? "[playback]\nfragmentsAtPauses=true\n" : "", std::move(environment));
  if (!program.Running()) {
    whyNot = program.WhyNot();
    return {};
  }
  SetUpCycle(program, run);
  const std::int64_t pressedNs = MonotonicNs();
  program.Key("F7");
  const MonitorRecording::Recorded heard = WaitForPlays(monitor, run, pressedNs);
  program.Key("F7");

  const long radius = run.atPauses ? kPausesRadiusMs : kClockRadiusMs;
  std::vector<PlacedStretch> plays;
  for (const SoundStretch& stretch : PlaysSince(heard, pressedNs, run)) {
    if (plays.size() == static_cast<std::size_t>(run.plays)) break;
    const double expected = plays.empty() ? 0 : plays.back().toMs - CycleJumpMs(run, plays.size());
    plays.push_back(PlaceStretch(heard.samples, stretch, file, expected, radius, run.speed));
    if (!plays.back().found) break;
  }
  return plays;
}

std::vector<double> HeardJumpErrors(const ProgramRun& run, const std::vector<PlacedStretch>& plays) {
  std::vector<double> errors;
  for (std::size_t i = 1; i < plays.size(); ++i)
    errors.push_back(plays[i - 1].toMs - plays[i].fromMs - CycleJumpMs(run, i));
  return errors;
}

}  // namespace mirelda::test
