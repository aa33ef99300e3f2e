#pragma once

#include <cstdint>

namespace mirelda {

// Jump targets are worked out in 64 bits: a spin field that is being typed
// into reads as whatever integer it holds, so "position + seconds * 1000" can
// leave the 32-bit range the player works in.
inline std::int64_t SecondsToMs(std::int64_t seconds) { return seconds * 1000; }

// The jump of one fast-seek tick. Backward steps are a second longer than
// forward ones, so that a tick of playing does not eat up the step.
inline std::int32_t FastSeekStepMs(int seekSpeed) {
  switch (seekSpeed) {
    case 1: return 5000;
    case 2: return 15000;
    case 3: return 60000;
    case -1: return -6000;
    case -2: return -16000;
    case -3: return -61000;
    default: return 0;
  }
}

}  // namespace mirelda
