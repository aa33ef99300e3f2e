#include "playback/Transport.h"

#include <algorithm>
#include <string>

#include "playback/FragmentBounds.h"
#include "playback/Milliseconds.h"
#include "playback/Speed.h"

namespace mirelda {

Transport::Transport(AudioPlayer& player, TransportView& view)
    : player_(player), view_(view), speed_(kNormalSpeed) {}

void Transport::SetSpeed(int percent) {
  speed_ = ClampSpeed(percent);
  player_.SetSpeed(speed_);
  view_.SetSpeedPanel(speed_ == kNormalSpeed ? "" : "Speed: " + std::to_string(speed_) + "%");
}

std::int32_t Transport::NextTickMs() const {
  constexpr std::int32_t kSecond = 1000;
  if (state_.Mode() != PlayMode::Cycling || pausing_) return kSecond;
  return WallMsFor(kSecond, speed_);
}

void Transport::SetPlaying(bool playing) {
  state_.Playing = playing;
  view_.ShowPlaying(playing);
}

void Transport::LoadCounters() {
  pausing_ = false;
  state_.CyclesLeft = view_.ReadSetting(Setting::Cycles);
  state_.PlayLeft = view_.ReadSetting(Setting::Play);
  state_.PauseLeft = view_.ReadSetting(Setting::Pause);
  fragmentSeconds_ = state_.PlayLeft;
}

void Transport::ThrowPlayerFailure() {
  std::optional<PlayerFailure> failure = player_.TakeFailure();
  if (!failure) return;
  if (failure->outputLost) throw OutputLost(failure->message);
  throw Error(failure->message);
}

// The slider notifies only when its position actually changes, so the flag
// stays cleared when the program moves it to where it already is.
void Transport::MoveSlider() {
  const std::int32_t position = player_.Position();
  state_.SliderFollows = false;
  view_.SetSliderPosition(position);
}

// Every jump starts inside the sound: before 0 means 0, past the end means
// the end. Besides the jumps that clamp by design (fast seek, Skip, Back and
// the cycle's jumps back), a setting changed in mid-fragment (or typed out of
// range and not yet left) can aim outside the sound; the player would refuse
// that and leave the window saying "Stop" over silence.
void Transport::PlayFrom(std::int64_t target) {
  const std::int64_t length = std::max<std::int32_t>(0, player_.Length());
  fragmentBegan_ = std::clamp<std::int64_t>(target, 0, length);
  player_.SetStartPosition(static_cast<std::int32_t>(fragmentBegan_));
  player_.Play();
}

void Transport::SetFragmentsAtPauses(bool on) {
  atPauses_ = on;
  fragmentStart_.reset();
  fragmentEnd_.reset();
  if (on && state_.SoundOpened && !pauses_) StartPauseAnalysis();
}

void Transport::SetWaveformShown(bool shown) {
  waveformShown_ = shown;
  if (shown && state_.SoundOpened && !pauses_) StartPauseAnalysis();
}

void Transport::StartPauseAnalysis() {
  if (!analysis_) return;
  pauses_ = analysis_->Start(player_.FileName());
  peaks_ = analysis_->Peaks();
}

// The pause between plays and a fragment placed at pauses stop the sound
// by themselves; a reading between ticks must not run past them.
std::optional<Transport::Whereabouts> Transport::Locate() {
  if (!state_.SoundOpened) return std::nullopt;
  const std::int32_t length = std::max<std::int32_t>(0, player_.Length());
  Whereabouts where{IsStopped() ? ResumeStart() : player_.Position(), state_.Playing && !pausing_, speed_, length};
  if (state_.Mode() == PlayMode::Cycling && UsesPauses() && fragmentEnd_)
    where.stopsAtMs = std::min<std::int64_t>(length, *fragmentEnd_);
  return where;
}

// A fragment kept to the clock plays until the tick after its seconds are
// used up, so it reaches at most a second past them. The setting is not
// read again here: a view asks often, and a reading can rewrite a field
// the user is typing in.
std::optional<Transport::Span> Transport::CurrentFragment() {
  if (!state_.SoundOpened || state_.Mode() != PlayMode::Cycling) return std::nullopt;
  const std::int64_t length = std::max<std::int32_t>(0, player_.Length());
  std::int64_t end = fragmentBegan_ + SecondsToMs(std::int64_t{fragmentSeconds_} + 1);
  if (UsesPauses() && fragmentEnd_) end = *fragmentEnd_;
  return Span{fragmentBegan_, std::min(end, length)};
}

void Transport::PlayFragmentFrom(std::int64_t target) {
  if (!UsesPauses()) {
    PlayFrom(target);
    return;
  }
  const std::int64_t length = std::max<std::int32_t>(0, player_.Length());
  const std::int64_t start = FragmentStartNear(*pauses_, std::clamp<std::int64_t>(target, 0, length));
  PlayPlacedFragment(std::clamp<std::int64_t>(start, 0, length));
}

// The fragment plays until the tick that starts its pause, a second of the
// recording per tick from its start, since the ticks wait afresh from here:
// only then does its sound end where the end was placed, whether Play, a
// command or the tick's own jump started it, however long the jump took.
void Transport::PlayPlacedFragment(std::int64_t start) {
  const std::int64_t heardEnd = start + SecondsToMs(std::int64_t{view_.ReadSetting(Setting::Play)} + 1);
  fragmentStart_ = start;
  fragmentEnd_ = FragmentEndBefore(*pauses_, start, heardEnd);
  if (fragmentEnd_) player_.SetEndPosition(static_cast<std::int32_t>(*fragmentEnd_));
  PlayFrom(start);
  tickRestart_ = true;
}

std::optional<Transport::OpenSoundFacts> Transport::OpenedSound() {
  if (!state_.SoundOpened) return std::nullopt;
  return OpenSoundFacts{player_.FileName(), std::max<std::int32_t>(0, player_.Length())};
}

}  // namespace mirelda
