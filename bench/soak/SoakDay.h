#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "bench/soak/CycleFollower.h"
#include "bench/soak/ProcessGauge.h"
#include "tests/e2e/HeardProgram.h"
#include "tests/e2e/RunningMirelda.h"

namespace mirelda::bench {

struct DayPlan {
  int minutes = 60;
  int windowMinutes = 5;  // the first and the last, compared
};

// What was seen of the program through a working day.
struct DayLog {
  std::int64_t startNs = 0;  // when Play was pressed
  std::int64_t endNs = 0;    // when the day ended, early when stopped
  std::vector<ProcessSample> process;
  std::vector<HeardJump> jumps;
  int placed = 0;
  int afresh = 0;
  int lost = 0;
  int presses = 0;
  int pressesMissed = 0;  // no pause came to press in
  std::optional<std::int64_t> errorBoxNs;
  std::optional<std::int64_t> goneNs;  // the program ended by itself
  std::string goneHow;
};

// Runs the program's cycle as a transcriptionist does for `plan.minutes`:
// a key typed every 3 s, a timestamp every 30 s, Skip and Back now and
// then; its process and windows looked at every 30 s, and every play heard
// placed in `file`, the sound's plain decode as far as the run can reach.
// Ctrl+C or a plain kill ends the day early, its figures printed and the
// program, its X server and the sound server stopped as at a day's end.
void EndDayEarlyOnSignals();

DayLog WorkDay(test::RunningMirelda& program, const test::ProgramRun& run, const std::vector<float>& file,
               const DayPlan& plan);

}  // namespace mirelda::bench
