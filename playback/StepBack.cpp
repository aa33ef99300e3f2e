// The sound choices, and the step back that Play takes after the user's Stop.
#include <algorithm>

#include "playback/Milliseconds.h"
#include "playback/Transport.h"

namespace mirelda {

void Transport::SetSoundChoices(const SoundChoices& choices) {
  sound_ = choices.Clamped();
  player_.SetSoundChoices(sound_);
}

// Read and spent at the Play it serves; a Play that fails still leaves its
// start pending in the player, and must not step back twice.
std::int32_t Transport::ResumeStart() {
  const std::int64_t start = player_.NextStart();
  if (!stepBackDue_) return static_cast<std::int32_t>(start);
  return static_cast<std::int32_t>(std::max<std::int64_t>(0, start - SecondsToMs(sound_.stepBackSeconds)));
}

}  // namespace mirelda
