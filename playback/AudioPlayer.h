#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "common/Error.h"
#include "playback/SoundChoices.h"

namespace mirelda {

// Message raised by the player's operations while no sound is open.
inline constexpr const char* kNoDeviceOpen = "No MCI device open";

enum class TimeFormat { Milliseconds };

// Thrown when the sound output itself went away, as when the sound server
// crashes or restarts: playback has stopped where it was, and a later Play
// starts it again there once the output is back.
class OutputLost : public Error {
 public:
  using Error::Error;
};

// What went wrong while the sound played on its own, in the words the user
// reads.
struct PlayerFailure {
  std::string message;
  // The sound output itself went away (see OutputLost).
  bool outputLost = false;
};

// The sound device as the playback logic uses it. Positions and lengths are
// milliseconds. A command that fails throws mirelda::Error with the text the
// user reads; the queries never throw, and what fails while the sound plays
// on its own waits in TakeFailure.
class AudioPlayer {
 public:
  virtual ~AudioPlayer() = default;

  // Names the file that the next Open opens.
  virtual void SetFileName(const std::string& path) = 0;
  virtual const std::string& FileName() const = 0;

  // Closes any open sound, then opens FileName; returns when the sound is
  // ready to play. Neither seeks nor plays. On failure nothing is open.
  virtual void Open() = 0;
  virtual void SetTimeFormat(TimeFormat format) = 0;

  // 0 while no sound is open.
  virtual std::int32_t Length() = 0;
  // Advances while playing, stays put while stopped; 0 while no sound is
  // open. A play that fails stops where it failed.
  virtual std::int32_t Position() = 0;
  // The first failure since the last call, handed out once; none while all
  // is well. A later command fails with it too if it was not taken.
  virtual std::optional<PlayerFailure> TakeFailure() { return std::nullopt; }
  // Moves the position without playing; a pending start stays pending.
  virtual void Seek(std::int32_t position) = 0;
  // The next Play starts here. Only Play clears it; needs no open sound.
  virtual void SetStartPosition(std::int32_t position) = 0;
  // The next Play goes silent on reaching this position, which the position
  // then keeps until the next Play or Seek, as at the end of the sound. Only
  // Play clears it; needs no open sound. Without it a play runs to the end.
  virtual void SetEndPosition(std::int32_t position) = 0;
  // Starts playing in the background and returns at once. A start the
  // device refuses plays nothing and is not reported.
  virtual void Play() = 0;
  // Returns when stopped; the position stays where playback stopped.
  virtual void Stop() = 0;
  // Playback speed in percent (50 to 200), pitch kept; applies at once while
  // playing and holds for every later play and sound. Needs no open sound.
  virtual void SetSpeed(int percent) = 0;
  // How the sound is filtered (louder, even levels, less noise, one
  // channel); applies at once while playing and holds for every later play
  // and sound. Needs no open sound. The step back is not the player's.
  virtual void SetSoundChoices(const SoundChoices& choices) = 0;
  // A change of the sound choices that could not be made while the sound
  // played (the old ones play on), in the words the user reads; each
  // failure is told once, and empty means none.
  virtual std::string TakeSoundChoicesFailure() { return {}; }
};

}  // namespace mirelda
