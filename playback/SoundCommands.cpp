// Open sound and the Play/Stop button.
#include "playback/Transport.h"

namespace mirelda {

void Transport::OpenSound(const std::string& path) {
  player_.SetFileName(path);
  stepBackDue_ = false;
  DropPauses();
  OpenPlayer();
  player_.SetTimeFormat(TimeFormat::Milliseconds);
  player_.SetStartPosition(0);
  FitSliderToSound();
  state_.SoundOpened = true;
  view_.SetPanel(3, " File: " + path);
  if (AnalysisWanted()) StartPauseAnalysis();
}

// A failed open has already closed the sound opened before, so from here on
// there is no sound: the tick stays silent instead of meeting a closed device
// every second, and the button offers Play since nothing plays.
void Transport::OpenPlayer() {
  try {
    player_.Open();
  } catch (...) {
    state_.SoundOpened = false;
    SetPlaying(false);
    throw;
  }
}

// The pauses of the sound open before are of no use from here, and its
// analysis is stopped whether or not the new one is analysed.
void Transport::DropPauses() {
  if (analysis_) analysis_->Cancel();
  pauses_.reset();
  peaks_.reset();
  fragmentStart_.reset();
  fragmentEnd_.reset();
}

// A shorter sound can pull the slider down. That notification is the
// program's own and must not stop playback; when none comes the flag keeps
// the value it had.
void Transport::FitSliderToSound() {
  const std::int32_t length = player_.Length();
  const bool follows = state_.SliderFollows;
  state_.SliderFollows = false;
  view_.SetSliderMax(length);
  if (!state_.SliderFollows) state_.SliderFollows = follows;
}

void Transport::PlayStop() {
  StopOnOutputLoss([&] {
    state_.SeekSpeed = 0;
    if (IsStopped()) {
      if (!state_.SoundOpened) return;
      LoadCounters();
      const bool stepsBack = stepBackDue_ && sound_.stepBackSeconds > 0;
      const std::int32_t start = ResumeStart();
      stepBackDue_ = false;
      if (UsesPauses()) {
        PlayPlacedFragment(start);
        tickRestart_ = true;
      } else {
        if (stepsBack) player_.SetStartPosition(start);
        fragmentBegan_ = start;
        player_.Play();
      }
      SetPlaying(true);
    } else {
      player_.Stop();
      SetPlaying(false);
      stepBackDue_ = true;
    }
  });
}

}  // namespace mirelda
