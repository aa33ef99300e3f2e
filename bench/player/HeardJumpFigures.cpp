/*
 * Measures how far jumps heard through a private PulseAudio server are from where they should be,
 * once with GstAudioPlayer driven in this process and once with the whole program. Both functions
 * pool absolute errors over all files and return their median and maximum. A result with zero
 * jumps means nothing was measured, so callers must check the count before reading the zeros as
 * perfect.
 */
#include "bench/player/HeardJumpFigures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "bench/common/Measures.h"
#include "player/GstAudioPlayer.h"
#include "tests/e2e/HeardProgram.h"
#include "tests/player/PlayerTestSupport.h"
#include "tests/player/SoundFiles.h"
#include "tests/pulse/HeardJumps.h"
#include "tests/pulse/PrivatePulse.h"

namespace mirelda::bench {

HeardJumpFigure MeasureHeardJumps(const std::vector<std::string>& files, int speed, int rounds,
                                  const SoundChoices& choices) {
  // Declared before the server, so the saved sink setting is put back only after the server object
  // is destroyed.
  const SystemSinkInUse systemSink;
  test::PrivatePulse pulse;
  if (!pulse.Running()) return {};
  std::vector<double> errors;
  for (const std::string& path : files) {
    const std::vector<float> reference = test::DecodeWhole(path);
    for (int round = 0; round < rounds; ++round) {
      GstAudioPlayer player;
      player.SetSoundChoices(choices);
      test::OpenFile(player, path);
      player.SetSpeed(speed);
      test::MonitorRecording monitor;
      test::SleepMs(300);
      const std::vector<test::Played> plays = test::PlayAsTheCycleJumps(player, speed);
      // Lost sound would shift what is heard and look like a jump error, so the round adds
      // nothing, not even a penalty.
      if (monitor.Gaps() > 0) continue;
      const std::optional<std::vector<double>> heard = test::HeardJumpErrors(monitor, reference, plays, "", false);
      // A play never heard counts as a jump off by a second.
      if (!heard) errors.push_back(1000);
      // Without a result this loop runs over an empty vector, leaving the 1000 as the round's
      // single entry.
      for (const double error : heard.value_or(std::vector<double>{})) errors.push_back(std::abs(error));
    }
  }
  if (errors.empty()) return {};
  return {Percentile(errors, 0.5), Percentile(errors, 1.0), static_cast<int>(errors.size())};
}

// The program is started with the system's sink whatever this process uses.
HeardJumpFigure MeasureProgramHeardJumps(const std::vector<std::string>& files, int speed,
                                         const std::string& audioSink) {
  test::PrivatePulse pulse;
  if (!pulse.Running()) return {};
  std::vector<double> errors;
  for (const std::string& path : files) {
    std::string whyNot;
    const test::ProgramRun run{.sound = path, .speed = speed, .audioSink = audioSink};
    const std::vector<test::PlacedStretch> plays = test::HearProgram(run, whyNot);
    if (plays.empty()) std::printf("program at %d %%: %s\n", speed, whyNot.c_str());
    // With 5 plays expected and 3 found, the loop after this one adds two entries of 1000.
    for (const double error : test::HeardJumpErrors(run, plays)) errors.push_back(std::abs(error));
    // A play not heard, or not found, counts as a jump off by a second.
    for (std::size_t missing = plays.size(); missing < static_cast<std::size_t>(run.plays); ++missing)
      errors.push_back(1000);
  }
  if (errors.empty()) return {};
  return {Percentile(errors, 0.5), Percentile(errors, 1.0), static_cast<int>(errors.size())};
}

}  // namespace mirelda::bench
