#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "playback/AudioPlayer.h"

namespace mirelda {

// The player as the playback logic drives it, keeping track of the start
// it has been given for the next Play, which the player does not tell. Every
// call goes straight on to the player.
class TrackedPlayer final : public AudioPlayer {
 public:
  explicit TrackedPlayer(AudioPlayer& player) : player_(player) {}

  // Where the next Play starts: the pending start, or else where playback
  // stopped, except that from the very end a Play starts over at 0.
  std::int32_t NextStart();

  void SetFileName(const std::string& path) override { player_.SetFileName(path); }
  const std::string& FileName() const override { return player_.FileName(); }
  void Open() override { player_.Open(); }
  void SetTimeFormat(TimeFormat format) override { player_.SetTimeFormat(format); }
  std::int32_t Length() override { return player_.Length(); }
  std::int32_t Position() override { return player_.Position(); }
  void Seek(std::int32_t position) override { player_.Seek(position); }
  void SetStartPosition(std::int32_t position) override;
  void SetEndPosition(std::int32_t position) override { player_.SetEndPosition(position); }
  void Play() override;
  void Stop() override { player_.Stop(); }
  void SetSpeed(int percent) override { player_.SetSpeed(percent); }

 private:
  AudioPlayer& player_;
  std::optional<std::int32_t> pendingStart_;
};

}  // namespace mirelda
