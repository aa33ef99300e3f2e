#pragma once

#include <cstdint>
#include <optional>

#include "playback/PauseMap.h"

namespace mirelda {

// Where a fragment starts and where its sound ends when fragments keep to
// the pauses in speech, so that each holds whole words. Times are
// milliseconds of the recording. Where the map is not yet settled that far,
// the fragment keeps to the clock.

// The middle of the nearest pause within 1.5 s before the target, else
// within 0.3 s after it; else the target itself.
std::int64_t FragmentStartNear(const PauseMap& pauses, std::int64_t target);

// Where the sound of a fragment from `start` whose ticks end it at
// `clockEnd` should stop: the middle of the last pause that begins in its
// final 1.5 s. None when no pause begins there or when the clock's end
// already falls in that pause's first half.
std::optional<std::int64_t> FragmentEndBefore(const PauseMap& pauses, std::int64_t start, std::int64_t clockEnd);

}  // namespace mirelda
