#pragma once

#include <cstdint>

namespace mirelda {

// What the tick does while a sound is open.
enum class PlayMode { Stopped, Cycling, FastSeek };

// Values shared by the sound commands, the fragment cycle and navigation.
struct PlaybackState {
  bool SoundOpened = false;
  // The slider's next change notification comes from the user.
  bool SliderFollows = true;
  // Playback runs. The only record of it: the Play/Stop button draws it.
  bool Playing = false;
  // 0: fragment cycle; 1..3 fast forward; -1..-3 fast rewind. Chosen in any
  // state, it acts only while playing.
  int SeekSpeed = 0;
  // Plays of the current fragment still to come, the one in progress included.
  std::int32_t CyclesLeft = 0;
  // Ticks still to play in the current fragment.
  std::int32_t PlayLeft = 0;
  // Ticks of pause still to wait after the current fragment.
  std::int32_t PauseLeft = 0;

  PlayMode Mode() const {
    if (!Playing) return PlayMode::Stopped;
    return SeekSpeed == 0 ? PlayMode::Cycling : PlayMode::FastSeek;
  }
};

}  // namespace mirelda
