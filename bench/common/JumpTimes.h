#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "bench/common/Measures.h"
#include "playback/AudioPlayer.h"

namespace mirelda::bench {

// Jumps as the window's commands do (Stop, a new start, Play) to random
// places while the sound plays, 20 ms apart, and adds how long each took.
inline void AddJumpTimes(AudioPlayer& player, int count, std::mt19937& random, std::vector<double>& times) {
  player.Play();
  for (int jump = 0; jump < count; ++jump) {
    SleepMs(20);
    const auto target = static_cast<std::int32_t>(random() % static_cast<unsigned>(player.Length()));
    const auto start = Clock::now();
    player.Stop();
    player.SetStartPosition(target);
    player.Play();
    times.push_back(MsSince(start));
  }
  player.Stop();
}

}  // namespace mirelda::bench
