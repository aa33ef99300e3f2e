#pragma once

#include <cstdint>
#include <optional>

#include "playback/ForwardingPlayer.h"

namespace mirelda {

// The player as the playback logic drives it, keeping track of the start
// it has been given for the next Play, which the player does not tell. Every
// call goes straight on to the player.
class TrackedPlayer final : public ForwardingPlayer {
 public:
  using ForwardingPlayer::ForwardingPlayer;

  // Where the next Play starts: the pending start, or else where playback
  // stopped, except that from the very end a Play starts over at 0.
  std::int32_t NextStart();

  void SetStartPosition(std::int32_t position) override;
  void Play() override;

 private:
  std::optional<std::int32_t> pendingStart_;
};

}  // namespace mirelda
