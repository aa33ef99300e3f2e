/*
 * Hands each player call unchanged to the wrapped player_ and returns its answer, keeping no state
 * beyond that reference.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "playback/AudioPlayer.h"

namespace mirelda {

// A player that passes every call straight on to another; a wrapper
// overrides only the calls it has to watch.
class ForwardingPlayer : public AudioPlayer {
 public:
  // Only a reference is kept, so the wrapped player must outlive this object.
  explicit ForwardingPlayer(AudioPlayer& player) : player_(player) {}

  void SetFileName(const std::string& path) override { player_.SetFileName(path); }
  const std::string& FileName() const override { return player_.FileName(); }
  void Open() override { player_.Open(); }
  void SetTimeFormat(TimeFormat format) override { player_.SetTimeFormat(format); }
  std::int32_t Length() override { return player_.Length(); }
  std::int32_t Position() override { return player_.Position(); }
  // AudioPlayer has a default body that reports nothing, so without this override the class would
  // still compile while the wrapped player's failures never reached the caller.
  std::optional<PlayerFailure> TakeFailure() override { return player_.TakeFailure(); }
  void Seek(std::int32_t position) override { player_.Seek(position); }
  void SetStartPosition(std::int32_t position) override { player_.SetStartPosition(position); }
  void SetEndPosition(std::int32_t position) override { player_.SetEndPosition(position); }
  void Play() override { player_.Play(); }
  void Stop() override { player_.Stop(); }
  void SetSpeed(int percent) override { player_.SetSpeed(percent); }
  void SetSoundChoices(const SoundChoices& choices) override { player_.SetSoundChoices(choices); }
  // Overridden for the same reason as TakeFailure: the inherited default answers with an empty
  // string, which means no failure.
  std::string TakeSoundChoicesFailure() override { return player_.TakeSoundChoicesFailure(); }

 protected:
  AudioPlayer& Forwarded() { return player_; }

 private:
  AudioPlayer& player_;
};

}  // namespace mirelda
