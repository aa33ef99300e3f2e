#include "playback/TrackedPlayer.h"

namespace mirelda {

std::int32_t TrackedPlayer::NextStart() {
  if (pendingStart_) return *pendingStart_;
  const std::int32_t position = Forwarded().Position();
  return position >= Forwarded().Length() ? 0 : position;
}

void TrackedPlayer::SetStartPosition(std::int32_t position) {
  Forwarded().SetStartPosition(position);
  pendingStart_ = position;
}

// A Play that fails keeps the start pending in the player too.
void TrackedPlayer::Play() {
  Forwarded().Play();
  pendingStart_.reset();
}

}  // namespace mirelda
