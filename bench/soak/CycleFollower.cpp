#include "bench/soak/CycleFollower.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "bench/common/Measures.h"

namespace mirelda::bench {
namespace {

constexpr long kPerMs = test::MonitorRecording::kRate / 1000;
// How far from where the cycle's jump puts it a play's start is looked for,
// as in tests/e2e/HeardProgram.cpp: a jump heard farther off than this is
// not a slip but a fault, and shows as plays that could not be placed.
constexpr long kJumpRadiusMs = 400;
// A play heard this much longer or shorter than the plays before it was cut
// by a press, or ran together with the next one: its edges are not a play's.
// (A play lasts until the tick after the Play field's seconds ran out, so
// not the field's length itself.)
constexpr double kWholeSlackMs = 300;
// A jump heard further than this from the cycle's own is described as it
// comes.
constexpr double kStrayJumpMs = 20;

}  // namespace

CycleFollower::CycleFollower(const test::ProgramRun& run, const std::vector<float>& file, std::int64_t playPressedNs)
    : run_(run), file_(file), fromNs_(playPressedNs) {}

void CycleFollower::Pressed(std::int64_t ns) { presses_.push_back(ns); }

bool CycleFollower::PressedBefore(std::int64_t playNs) {
  bool pressed = false;
  for (; !presses_.empty() && presses_.front() < playNs; presses_.pop_front()) pressed = true;
  return pressed;
}

void CycleFollower::Follow(test::MonitorRecording& monitor) {
  const test::MonitorRecording::Recorded heard = monitor.Samples();
  std::vector<test::SoundStretch> plays = test::PlaysSince(heard, fromNs_, run_);
  // The last one may still be playing; it is placed next time.
  if (!plays.empty()) plays.pop_back();
  for (const test::SoundStretch& play : plays) {
    Place(heard, play);
    fromNs_ = heard.TimeOf(play.end);
  }
  monitor.DropBefore(fromNs_);
}

// A play of the cycle lasts as long as those before it. One started by a
// key between two ticks lasts from the Play field's seconds to one more, as
// the next tick falls.
bool CycleFollower::Whole(double heardMs, bool afterPress) const {
  if (lengthsMs_.empty()) return true;
  const double usualMs = Median(lengthsMs_);
  if (!afterPress) return std::abs(heardMs - usualMs) <= kWholeSlackMs;
  return heardMs >= run_.play * 1000.0 - kWholeSlackMs && heardMs <= usualMs + kWholeSlackMs;
}

// Skip lands up to a fragment ahead of the last heard end and Back up to
// three fragments behind it, depending on where the pause left the player.
void CycleFollower::Place(const test::MonitorRecording::Recorded& heard, const test::SoundStretch& play) {
  const std::int64_t beganNs = heard.TimeOf(play.begin);
  // The program counts the plays of a fragment anew after a press, and
  // goes on counting through a play this side could not place.
  if (PressedBefore(beganNs)) {
    playInCycle_ = 0;
    lookAfresh_ = true;
  }
  const std::size_t index = playInCycle_++;
  const long fragmentMs = run_.play * 1000L;
  double expectedMs = 0;  // the first play, from the sound's start
  long radiusMs = kJumpRadiusMs;
  if (last_ && lookAfresh_) {
    expectedMs = last_->toMs - fragmentMs;
    radiusMs = 2 * fragmentMs + 1000;
  } else if (last_) {
    expectedMs = last_->toMs - test::CycleJumpMs(run_, index);
  }
  const test::PlacedStretch placed = test::PlaceStretch(heard.samples, play, file_, expectedMs, radiusMs, run_.speed);
  const double heardMs = static_cast<double>(play.end - play.begin) / kPerMs;
  if (!placed.found || !Whole(heardMs, lookAfresh_)) {
    ++lost_;
    // What a play not placed looked like, for whoever looks for its cause.
    const std::string where =
        placed.found ? "found at " + std::to_string(static_cast<long>(placed.fromMs)) + " ms of the file, " +
                           std::to_string(static_cast<long>(placed.fromMs - expectedMs)) + " ms from where looked for"
                     : "not found near where looked for";
    std::printf("  play not placed: %.0f ms heard (median %.0f), %s\n", heardMs,
                lengthsMs_.empty() ? 0.0 : Median(lengthsMs_), where.c_str());
    lookAfresh_ = true;
    return;
  }
  ++placed_;
  if (!lookAfresh_) lengthsMs_.push_back(heardMs);
  if (lookAfresh_) {
    ++afresh_;
  } else {
    const double errorMs = last_->toMs - placed.fromMs - test::CycleJumpMs(run_, index);
    jumps_.push_back({beganNs, errorMs});
    // What a stray jump looked like, for whoever looks for its cause.
    if (std::abs(errorMs) > kStrayJumpMs)
      std::printf("  stray jump of %.1f ms: the play before heard %.1f-%.1f ms of the file, this one %.1f-%.1f ms "
                  "(%.0f ms heard, median %.0f)\n",
                  errorMs, last_->fromMs, last_->toMs, placed.fromMs, placed.toMs, heardMs, Median(lengthsMs_));
  }
  last_ = placed;
  lookAfresh_ = false;
}

}  // namespace mirelda::bench
