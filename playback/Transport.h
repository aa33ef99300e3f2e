#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "playback/AudioPlayer.h"
#include "playback/PauseAnalysis.h"
#include "playback/PlaybackState.h"
#include "playback/TrackedPlayer.h"
#include "playback/TransportView.h"

namespace mirelda {

// The window's playback commands and the once-a-second tick, free of any
// toolkit. Errors from the player propagate to the caller.
class Transport {
 public:
  Transport(AudioPlayer& player, TransportView& view);

  PlaybackState& State() { return state_; }
  const PlaybackState& State() const { return state_; }

  // File, Open sound, after the dialog gave a path. When the player cannot
  // open it, the sound opened before is gone too: the program is back to
  // having no sound (button "Play") until an open succeeds.
  void OpenSound(const std::string& path);
  // The Play/Stop button.
  void PlayStop();
  // Timer tick, once a second.
  void Tick();
  // Navigation buttons.
  void Skip();
  void Back();
  void Rewind();
  void Forward();
  void Backward();
  // The slider's change notification.
  void SliderChanged();
  // To a time the user picked (a timestamp in the text), clamped into the
  // sound; a fresh fragment starts there, playing or not before.
  void GoTo(std::int64_t position);

  // The time a timestamp records: while playing, where the sound is; while
  // stopped, where Play will start. None while no sound is open.
  std::optional<std::int32_t> CurrentPosition();

  // The open sound's file and length; none while no sound is open.
  struct OpenSoundFacts {
    std::string fileName;
    std::int32_t lengthMs = 0;
  };
  std::optional<OpenSoundFacts> OpenedSound();

  // Playback speed in percent; the fragment's settings keep speaking of the
  // recording at every speed, the pause of the user's own time.
  int Speed() const { return speed_; }
  void SetSpeed(int percent);
  // How long until the next tick should come, in wall-clock milliseconds:
  // a second of the recording while the sound plays the fragment, a second
  // of the user's time in the pause, while stopped and while seeking fast.
  std::int32_t NextTickMs() const;

  // Fragments that start and end in the pauses of speech. The analysis finds
  // them in the background, from the first open with the choice on; until it
  // has reached a fragment's place, that fragment keeps to the clock.
  void SetPauseAnalysis(PauseAnalysis* analysis) { analysis_ = analysis; }
  bool FragmentsAtPauses() const { return atPauses_; }
  void SetFragmentsAtPauses(bool on);
  // A command or the tick started a fragment placed at pauses, whose ticks
  // must count from its start for its sound to end where it was placed: the
  // tick should begin its wait afresh. Handed out once.
  bool TakeTickRestart() { return std::exchange(tickRestart_, false); }

  // The waveform strip is shown: the analysis that finds the pauses also
  // gathers the peaks it draws, so it runs when either is wanted, once per
  // sound.
  void SetWaveformShown(bool shown);
  // What the analysis of the open sound has found so far; none while it has
  // not been started.
  std::shared_ptr<const PeakMap> Peaks() const { return peaks_; }
  std::shared_ptr<const PauseMap> PausesFound() const { return pauses_; }
  // Where the sound is and whether it moves on by itself, for a view that
  // follows it between readings. None while no sound is open. Never throws:
  // a failure of the player is left for the next tick or command to report.
  struct Whereabouts {
    std::int32_t positionMs = 0;
    bool moving = false;
    int speed = 100;
    std::int64_t stopsAtMs = 0;  // where the sound falls silent by itself
  };
  std::optional<Whereabouts> Locate();
  // The fragment the cycle plays, as far as it may reach; none while
  // stopped or seeking fast.
  struct Span {
    std::int64_t beginMs = 0;
    std::int64_t endMs = 0;
  };
  std::optional<Span> CurrentFragment();

  // How the sound is filtered, handed to the player, and how far Play steps
  // back after the user's Stop: only that Play, never the cycle's own jumps,
  // and not once the user has put the start elsewhere (the slider, Rewind,
  // another sound).
  const SoundChoices& Sound() const { return sound_; }
  void SetSoundChoices(const SoundChoices& choices);
  // A change of the sound choices the player could not make while playing,
  // once; empty when there is none.
  std::string TakeSoundChoicesFailure() { return player_.TakeSoundChoicesFailure(); }

 private:
  // Runs a command or the tick. A failure the player met while the sound
  // played on its own ends it before it starts, as if the player had failed
  // in it. When the sound output is lost, the player has stopped, and the
  // window says so before the error goes on to the caller; otherwise it
  // would offer Stop over silence.
  template <class Work>
  void StopOnOutputLoss(Work&& work) {
    try {
      ThrowPlayerFailure();
      work();
    } catch (const OutputLost&) {
      state_.SeekSpeed = 0;
      SetPlaying(false);
      throw;
    }
  }

  void ThrowPlayerFailure();
  // Shared by the commands and the tick.
  bool IsStopped() const { return !state_.Playing; }
  void SetPlaying(bool playing);
  void LoadCounters();
  void MoveSlider();
  // Starts playing at the target, clamped into the sound.
  void PlayFrom(std::int64_t target);
  // Starts a fragment aimed at the target: in a pause near it, with its
  // sound ending in a pause, when fragments keep to the pauses.
  void PlayFragmentFrom(std::int64_t target);
  // Plays the fragment from `start` as placed, its end found from the pauses.
  void PlayPlacedFragment(std::int64_t start);
  // Skip, Back and going to a time: stops the sound, then starts a fragment
  // at what `aim` gives, read once the sound has stopped, and counts it from
  // its start.
  template <class Aim>
  void StartFragment(Aim aim);
  // Where Play starts from a stop, stepped back when that is due.
  std::int32_t ResumeStart();
  void StartPauseAnalysis();
  bool AnalysisWanted() const { return atPauses_ || waveformShown_; }
  void DropPauses();
  bool UsesPauses() const { return atPauses_ && pauses_; }

  // Open sound.
  void OpenPlayer();
  void FitSliderToSound();

  // The tick's steps, in the order the tick runs them.
  void FastSeekStep();
  void CycleStep();
  bool ReachedEndOfSound();
  void EndOfSound();
  void PlayingOn();
  void Pausing();
  void Replay();
  void NextFragment();

  // Status panels 0 to 2.
  void WriteCyclePanels();
  void WriteFastSeekPanels();
  void WritePositionPanel();

  TrackedPlayer player_;
  TransportView& view_;
  PlaybackState state_;
  int speed_;
  // The last step of the cycle stopped the sound for the pause.
  bool pausing_ = false;

  PauseAnalysis* analysis_ = nullptr;
  std::shared_ptr<const PauseMap> pauses_;  // of the sound open, once asked for
  std::shared_ptr<const PeakMap> peaks_;  // of the same analysis
  bool waveformShown_ = false;
  // Where the last fragment, or its last replay, started, and the seconds it
  // was set to play.
  std::int64_t fragmentBegan_ = 0;
  std::int32_t fragmentSeconds_ = 0;
  bool atPauses_ = false;
  // The current fragment as placed at pauses, for its replays.
  std::optional<std::int64_t> fragmentStart_;
  std::optional<std::int64_t> fragmentEnd_;
  bool tickRestart_ = false;

  SoundChoices sound_;
  // The user's Stop stopped the sound, and nothing has moved the start since.
  bool stepBackDue_ = false;
};

}  // namespace mirelda
