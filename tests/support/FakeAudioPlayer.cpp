/*
 * Simulates a sound device in memory: a device command is logged first, may then be made to throw,
 * and only after that changes the state. Open looks up the file name among the registered sounds
 * and takes its length; Play turns the pending start and end into a position and a stopping point,
 * towards which Advance moves.
 */
#include "tests/support/FakeAudioPlayer.h"

#include <algorithm>

#include "common/Error.h"

namespace mirelda::testing {

void FakeAudioPlayer::AddSound(const std::string& path, std::int32_t lengthMs) { sounds_[path] = lengthMs; }

void FakeAudioPlayer::AddBrokenSound(const std::string& path, const std::string& message) {
  brokenSounds_[path] = message;
}

void FakeAudioPlayer::FailNext(const std::string& command, const std::string& message) {
  failures_[command] = message;
}

void FakeAudioPlayer::SetSpeed(int percent) {
  Log("SetSpeed", std::to_string(percent));
  speed_ = percent;
}

void FakeAudioPlayer::SetSoundChoices(const SoundChoices& choices) {
  Log("SetSoundChoices");
  soundChoices_ = choices;
}

void FakeAudioPlayer::LoseOutputAt(const std::string& command) { outputLostAt_ = command; }

void FakeAudioPlayer::Advance(std::int32_t ms) {
  if (!playing_) return;
  // Multiplying in 64 bits keeps a long step from overflowing, and the division drops fractions of
  // a millisecond: 333 ms at speed 150 moves the position by 499.
  const std::int64_t reached = std::int64_t{position_} + std::int64_t{ms} * speed_ / 100;
  if (reached >= playsUntil_) {
    position_ = playsUntil_;
    playing_ = false;
  } else {
    position_ = static_cast<std::int32_t>(reached);
  }
}

std::string FakeAudioPlayer::TakeLog() {
  std::string joined;
  for (const auto& call : log_) joined += (joined.empty() ? "" : ",") + call;
  log_.clear();
  return joined;
}

void FakeAudioPlayer::Log(const std::string& command, const std::string& argument) {
  log_.push_back(argument.empty() ? command : command + "(" + argument + ")");
  // Checked before failures_, so a failure set for the same command stays in place for its next
  // call.
  if (command == outputLostAt_) {
    outputLostAt_.clear();
    playing_ = false;
    throw OutputLost("The sound output was lost");
  }
  const auto failure = failures_.find(command);
  if (failure == failures_.end()) return;
  // Copied because erasing the entry destroys the string; erasing before the throw makes the
  // command fail only once.
  const std::string message = failure->second;
  failures_.erase(failure);
  throw Error(message);
}

std::int32_t FakeAudioPlayer::OpenLength() const {
  if (!length_) throw Error(kNoDeviceOpen);
  return *length_;
}

void FakeAudioPlayer::SetFileName(const std::string& path) {
  Log("SetFileName", path);
  fileName_ = path;
}

// Closes what was open first, as the real device does, so a failed open
// leaves nothing open. The pending start survives: only Play clears it.
void FakeAudioPlayer::Open() {
  Log("Open");
  length_.reset();
  playing_ = false;
  position_ = 0;
  // A path registered as broken fails even if it was also added as a sound.
  if (const auto broken = brokenSounds_.find(fileName_); broken != brokenSounds_.end()) {
    throw Error(broken->second);
  }
  const auto sound = sounds_.find(fileName_);
  if (sound == sounds_.end()) throw Error("Unknown error code");
  length_ = sound->second;
}

void FakeAudioPlayer::SetTimeFormat(TimeFormat) { Log("SetTimeFormat", "ms"); }

std::int32_t FakeAudioPlayer::Length() { return length_.value_or(0); }

void FakeAudioPlayer::FailWhilePlaying(PlayerFailure failure) {
  playing_ = false;
  failure_ = std::move(failure);
}

void FakeAudioPlayer::Seek(std::int32_t position) {
  Log("Seek", std::to_string(position));
  const std::int32_t length = OpenLength();
  if (position < 0 || position > length) throw Error("Seek outside the sound");
  playing_ = false;
  position_ = position;
}

void FakeAudioPlayer::SetStartPosition(std::int32_t position) {
  Log("SetStartPosition", std::to_string(position));
  pendingStart_ = position;
}

void FakeAudioPlayer::SetEndPosition(std::int32_t position) {
  Log("SetEndPosition", std::to_string(position));
  pendingEnd_ = position;
}

void FakeAudioPlayer::Play() {
  Log("Play");
  const std::int32_t length = OpenLength();
  // A sound at its end starts over from 0, but a pending start equal to the length is kept and
  // plays nothing.
  if (!pendingStart_ && position_ == length) position_ = 0;
  const std::int32_t start = pendingStart_.value_or(position_);
  // Both pending positions are used up even if the start is then refused; with nothing open,
  // OpenLength has already thrown and they survive.
  pendingStart_.reset();
  const std::int32_t end = pendingEnd_.value_or(length);
  pendingEnd_.reset();
  if (start < 0 || start > length) {
    playing_ = false;  // refused, and not reported
    return;
  }
  position_ = start;
  // An end before the start is raised to it: start 3000 with end 2000 gives 3000, so nothing
  // plays.
  playsUntil_ = std::clamp(end, start, length);
  playing_ = start < playsUntil_;
}

void FakeAudioPlayer::Stop() {
  Log("Stop");
  // Called only for its throw when nothing is open.
  OpenLength();
  playing_ = false;
}

}  // namespace mirelda::testing
