/*
 * Turns the log of a long run into printed figures with pass or fail verdicts. PrintSoakFigures
 * cuts two windows of equal length from the ends of the log, JumpsIn and ProcessIn boil each down
 * to a summary, and PrintJumps and PrintProcess judge the pairs. Jump errors are held to a fixed
 * limit in both windows, while memory, descriptors and threads are judged by their change from the
 * first window to the last. A window without data fails its verdicts instead of passing by
 * default.
 */
#include "bench/soak/SoakFigures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/common/Figure.h"
#include "bench/common/Measures.h"

namespace mirelda::bench {
namespace {

constexpr double kNsPerMinute = 60e9;
constexpr double kMostJumpErrorMs = 20;
constexpr double kMostGrowthMiBPerHour = 5;

// Both ends are inclusive, so a sample exactly on an edge counts.
struct Window {
  std::string name;
  std::int64_t fromNs = 0;
  std::int64_t toNs = 0;
  bool Holds(std::int64_t ns) const { return ns >= fromNs && ns <= toNs; }
};

struct JumpSummary {
  std::size_t count = 0;
  double medianMs = 0;
  double mostMs = 0;
  std::string Text() const {
    if (count == 0) return "no jumps";
    return Fixed(medianMs, 1, "") + " / " + Fixed(mostMs, 1, "ms") + " (" + std::to_string(count) + " jumps)";
  }
  bool Within() const { return count > 0 && mostMs <= kMostJumpErrorMs; }
};

// Errors are taken without sign: -12 ms and 12 ms weigh the same. A window with no jumps gives
// count 0, which Text and Within both test before using the times.
JumpSummary JumpsIn(const DayLog& log, const Window& window) {
  std::vector<double> errors;
  for (const HeardJump& jump : log.jumps)
    if (window.Holds(jump.atNs)) errors.push_back(std::abs(jump.errorMs));
  if (errors.empty()) return {};
  return {errors.size(), Median(errors), Percentile(errors, 1.0)};
}

struct ProcessSummary {
  std::size_t count = 0;
  double meanMiB = 0;
  int mostDescriptors = 0;
  int mostThreads = 0;
};

// meanMiB holds the running sum until the loop ends and becomes the mean only in the final
// division, skipped when no sample fell in the window.
ProcessSummary ProcessIn(const DayLog& log, const Window& window) {
  ProcessSummary summary;
  for (const ProcessSample& sample : log.process) {
    if (!window.Holds(sample.atNs)) continue;
    ++summary.count;
    summary.meanMiB += static_cast<double>(sample.residentKiB) / 1024;
    summary.mostDescriptors = std::max(summary.mostDescriptors, sample.descriptors);
    summary.mostThreads = std::max(summary.mostThreads, sample.threads);
  }
  if (summary.count) summary.meanMiB /= static_cast<double>(summary.count);
  return summary;
}

// A zero anchor gives "-" in place of a division by zero.
std::string Ratio(double value, double anchor) { return anchor > 0 ? Fixed(value / anchor, 2, "") : "-"; }
const char* Verdict(bool pass) { return pass ? "pass" : "FAIL"; }

void PrintJumps(const JumpSummary& first, const JumpSummary& last, const Window& firstWindow,
                const Window& lastWindow) {
  const std::string target = "every jump <= " + Fixed(kMostJumpErrorMs, 0, "ms");
  PrintFigure("soak: heard jump error, " + firstWindow.name + ", median / max", first.Text(), target,
              Verdict(first.Within()));
  PrintFigure("soak: heard jump error, " + lastWindow.name + ", median / max", last.Text(), target,
              Verdict(last.Within()), firstWindow.name + " " + first.Text(),
              last.count && first.count ? Ratio(last.mostMs, first.mostMs) : "-");
}

void PrintProcess(const ProcessSummary& first, const ProcessSummary& last, const Window& firstWindow,
                  const Window& lastWindow, double hoursApart) {
  // Growth needs samples in both windows and a positive time between them. Otherwise growth stays
  // 0, and this flag keeps that 0 from passing.
  const bool measured = first.count > 0 && last.count > 0 && hoursApart > 0;
  // With means of 100 and 130 MiB taken 6 hours apart, growth is 5 MiB/h, which fails because the
  // limit is strict.
  const double growth = measured ? (last.meanMiB - first.meanMiB) / hoursApart : 0;
  PrintFigure("soak: resident memory growth (VmRSS, mean of each window)",
              measured ? Fixed(growth, 1, "MiB/h") + " (" + Fixed(last.meanMiB, 1, "MiB") + ")" : "not measured",
              "< " + Fixed(kMostGrowthMiBPerHour, 0, "MiB/h"), Verdict(measured && growth < kMostGrowthMiBPerHour),
              firstWindow.name + " " + Fixed(first.meanMiB, 1, "MiB"), Ratio(last.meanMiB, first.meanMiB));
  // Peaks are compared, so a single descriptor more than the first window's peak fails.
  PrintFigure("soak: open descriptors, " + lastWindow.name + " (max)", std::to_string(last.mostDescriptors),
              "no growth", Verdict(measured && last.mostDescriptors <= first.mostDescriptors),
              firstWindow.name + " " + std::to_string(first.mostDescriptors),
              Ratio(last.mostDescriptors, first.mostDescriptors));
  PrintFigure("soak: threads, " + lastWindow.name + " (max)", std::to_string(last.mostThreads), "no growth",
              Verdict(measured && last.mostThreads <= first.mostThreads),
              firstWindow.name + " " + std::to_string(first.mostThreads), Ratio(last.mostThreads, first.mostThreads));
}

// Counted from the start of the log: 90 s in reads "at 1.5min".
std::string MinuteOf(const DayLog& log, std::int64_t ns) {
  return "at " + Fixed(static_cast<double>(ns - log.startNs) / kNsPerMinute, 1, "min");
}

}  // namespace

void PrintSoakFigures(const DayLog& log, const DayPlan& plan) {
  // Whole nanoseconds keep the window edges in integer arithmetic.
  const auto minutes = static_cast<std::int64_t>(kNsPerMinute);
  const std::string span = std::to_string(plan.windowMinutes) + " min";
  const Window first{"first " + span, log.startNs, log.startNs + plan.windowMinutes * minutes};
  const Window last{"last " + span, log.endNs - plan.windowMinutes * minutes, log.endNs};
  std::printf(
      "%d plays placed, %zu jumps of the cycle's own judged, %d plays looked for afresh after %d presses "
      "of Skip or Back (%d not pressed: no pause came), %d plays not placed\n",
      log.placed, log.jumps.size(), log.afresh, log.presses, log.pressesMissed, log.lost);

  PrintJumps(JumpsIn(log, first), JumpsIn(log, last), first, last);
  // The windows are equally long, so the distance between their starts is also that between their
  // middles. An 8 hour log with 30 minute windows gives 7.5 hours.
  PrintProcess(ProcessIn(log, first), ProcessIn(log, last), first, last,
               static_cast<double>(last.fromNs - first.fromNs) / kNsPerMinute / 60);
  std::string box = "none";
  if (log.errorBoxNs) box = "shown " + MinuteOf(log, *log.errorBoxNs);
  // Appended, so a box followed by an end of the program reports both; with no box the text starts
  // "none; the program ended".
  if (log.goneNs) box += "; the program ended " + MinuteOf(log, *log.goneNs) + ", " + log.goneHow;
  PrintFigure("soak: message box or end of the program", box, "none", Verdict(!log.errorBoxNs && !log.goneNs));
}

}  // namespace mirelda::bench
