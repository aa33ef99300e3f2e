#pragma once

#include <algorithm>

namespace mirelda {

enum class NoiseReduction { Off, Moderate, Strong };
enum class ChannelChoice { Both, Left, Right };

// How the user wants the recording to sound, and how far Play steps back
// after a stop. All off is the program's plain playback.
struct SoundChoices {
  static constexpr int kMostLouderDb = 20;
  static constexpr int kMostStepBackSeconds = 5;

  int louderDb = 0;  // 0 .. kMostLouderDb
  bool evenOut = false;
  NoiseReduction noise = NoiseReduction::Off;
  ChannelChoice channels = ChannelChoice::Both;
  int stepBackSeconds = 0;  // 0 .. kMostStepBackSeconds

  // The same choices with every number inside its range, for values read
  // back from settings that may have been edited by hand.
  SoundChoices Clamped() const {
    SoundChoices clamped = *this;
    clamped.louderDb = std::clamp(louderDb, 0, kMostLouderDb);
    clamped.stepBackSeconds = std::clamp(stepBackSeconds, 0, kMostStepBackSeconds);
    return clamped;
  }

  bool operator==(const SoundChoices&) const = default;
};

}  // namespace mirelda
