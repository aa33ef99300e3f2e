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

// Where the sound of a fragment from `start`, which the ticks stop at
// `heardEnd`, should stop: in the middle of the last pause that overlaps
// its final 1.5 s, or, when the ticks stop it inside that pause, in the
// middle of the part it reaches. A pause counts where the fragment reaches
// at least 150 ms of it, and not when the fragment started in it. None when
// no pause counts: the ticks end it by the clock.
std::optional<std::int64_t> FragmentEndBefore(const PauseMap& pauses, std::int64_t start, std::int64_t heardEnd);

}  // namespace mirelda
