/*
 * Sets the timer from the transport's wait, leaving a wait that ChangeSpeed rescaled alone until
 * the next tick or restart.
 */
#include "session/PlaybackTick.h"

#include <algorithm>
#include <cstdint>

namespace mirelda {

void PlaybackTick::Tick() {
  rescaled_ = false;
  transport_.Tick();
}

void PlaybackTick::Follow() {
  if (transport_.TakeTickRestart()) {
    timer_.Restart(transport_.NextTickMs());
    rescaled_ = false;
    return;
  }
  const std::int32_t wanted = transport_.NextTickMs();
  if (!rescaled_ && timer_.Interval() != wanted) timer_.SetInterval(wanted);
}

void PlaybackTick::ChangeSpeed(int percent) {
  const std::int32_t waitBefore = transport_.NextTickMs();
  transport_.SetSpeed(percent);
  const std::int32_t waitAfter = transport_.NextTickMs();
  if (waitAfter == waitBefore || !timer_.IsActive()) return;
  const auto left = static_cast<std::int64_t>(std::max(0, timer_.Remaining()));
  // With 600 ms left of a 1000 ms wait and a new wait of 500, this gives 600 * 500 / 1000 = 300
  // ms.
  timer_.Restart(static_cast<int>(left * waitAfter / waitBefore));
  rescaled_ = true;
}

}  // namespace mirelda
