#pragma once

#include <string>
#include <vector>

#include "playback/SoundChoices.h"

namespace mirelda {

// The name of the volume element that evens the level out, which the
// player drives (see Leveller.h).
inline constexpr const char* kLevellerName = "leveller";

// The GStreamer elements that make the sound as chosen, in the order the
// sound passes them, each written as in a pipeline description (caps alone
// stand for a caps filter). Empty when every choice is off.
std::vector<std::string> SoundFilterSteps(const SoundChoices& choices);

// The steps joined into one pipeline description.
std::string SoundFilterDescription(const SoundChoices& choices);

}  // namespace mirelda
