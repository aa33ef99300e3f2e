#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "playback/AudioPlayer.h"

namespace mirelda::testing {

// A player on a simulated clock: time moves only when the test calls Advance.
// It keeps the promises the playback logic relies on: the pending start, the
// return to 0 at the end, refused starts that play nothing, and
// "No MCI device open" from every command but SetStartPosition while
// nothing is open. Every command is logged;
// the queries (FileName, Length, Position) are not, since they change nothing.
class FakeAudioPlayer : public AudioPlayer {
 public:
  // Files that Open can open, and files whose Open fails with a message.
  void AddSound(const std::string& path, std::int32_t lengthMs);
  void AddBrokenSound(const std::string& path, const std::string& message);
  // The next call of the named command ("Play", "Stop", ...) is logged and
  // then fails with the message, as a device error would.
  void FailNext(const std::string& command, const std::string& message);
  // The next call of the named command finds the sound output gone: playback
  // stops where it is and OutputLost is thrown.
  void LoseOutputAt(const std::string& command);
  // The sound fails while it plays on its own: playback stops where it is,
  // and TakeFailure hands the failure out once.
  void FailWhilePlaying(PlayerFailure failure);

  // Lets the clock run for ms of wall time, in which the sound moves on by
  // ms at the speed set; playback stops by itself at the end of the sound.
  void Advance(std::int32_t ms);

  bool IsOpen() const { return length_.has_value(); }
  bool IsPlaying() const { return playing_; }
  std::optional<std::int32_t> PendingStart() const { return pendingStart_; }
  std::optional<std::int32_t> PendingEnd() const { return pendingEnd_; }
  // The commands since the last call, comma-separated, e.g.
  // "Stop,SetStartPosition(5000),Play"; the log starts afresh.
  std::string TakeLog();

  void SetFileName(const std::string& path) override;
  const std::string& FileName() const override { return fileName_; }
  void Open() override;
  void SetTimeFormat(TimeFormat format) override;
  std::int32_t Length() override;
  std::int32_t Position() override { return position_; }
  std::optional<PlayerFailure> TakeFailure() override { return std::exchange(failure_, std::nullopt); }
  void Seek(std::int32_t position) override;
  void SetStartPosition(std::int32_t position) override;
  void SetEndPosition(std::int32_t position) override;
  void Play() override;
  void Stop() override;
  void SetSpeed(int percent) override;
  // Logged as "SetSoundChoices"; the choices are kept for SoundChoicesSet.
  void SetSoundChoices(const SoundChoices& choices) override;
  const SoundChoices& SoundChoicesSet() const { return soundChoices_; }
  // The next TakeSoundChoicesFailure answers this, once.
  void FailSoundChoices(std::string failure) { soundChoicesFailure_ = std::move(failure); }
  std::string TakeSoundChoicesFailure() override { return std::exchange(soundChoicesFailure_, {}); }

 private:
  // Logs the call, then throws if the test asked this command to fail.
  void Log(const std::string& command, const std::string& argument = {});
  std::int32_t OpenLength() const;

  std::map<std::string, std::int32_t> sounds_;
  std::map<std::string, std::string> brokenSounds_;
  std::string fileName_;
  std::optional<std::int32_t> length_;
  std::int32_t position_ = 0;
  bool playing_ = false;
  std::optional<std::int32_t> pendingStart_;
  std::optional<std::int32_t> pendingEnd_;
  // Where the current play goes silent: the pending end it took, or the end.
  std::int32_t playsUntil_ = 0;
  std::vector<std::string> log_;
  std::map<std::string, std::string> failures_;
  std::string outputLostAt_;
  std::optional<PlayerFailure> failure_;
  int speed_ = 100;
  SoundChoices soundChoices_;
  std::string soundChoicesFailure_;
};

}  // namespace mirelda::testing
