#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "playback/AudioPlayer.h"
#include "tests/pulse/PrivatePulse.h"

namespace mirelda::test {

// Sound quieter than this is taken as silence; pink noise at half scale
// crosses it within a millisecond.
inline constexpr float kHeardLevel = 0.02f;

// One play: sent to `from`, stopped where the position then stood.
struct Played {
  std::int32_t from = 0;
  std::int32_t stoppedAt = 0;
  std::int64_t pressedNs = 0;  // CLOCK_MONOTONIC
};

// Plays `recordingMs` of the sound from `from` at `speed` percent, then
// stops as the fragment cycle does before a pause: the jump that follows is
// counted from where the sound stopped.
Played PlayFor(AudioPlayer& player, std::int32_t from, int recordingMs, int speed);

// Jumps as the cycle does with Cycles 2, a pause of silence between plays:
// from 2 s, back by the fragment for the replay, back by the overlap for the
// next fragment, twice.
std::vector<Played> PlayAsTheCycleJumps(AudioPlayer& player, int speed);

// How far each jump between plays, as heard on the monitor and found in the
// file's plain decode, is from the jump the counters made, in ms. Each edge
// and jump is printed with `label` when `print`. None when a play was not
// heard.
std::optional<std::vector<double>> HeardJumpErrors(const MonitorRecording& monitor, const std::vector<float>& file,
                                                   const std::vector<Played>& plays, const std::string& label,
                                                   bool print = true);

}  // namespace mirelda::test
