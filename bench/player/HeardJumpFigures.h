#pragma once

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "playback/SoundChoices.h"

namespace mirelda::bench {

// Sound goes to the system's sink, that is the private server, while this
// lives.
class SystemSinkInUse {
 public:
  SystemSinkInUse() {
    if (const char* sink = std::getenv("MIRELDA_AUDIO_SINK")) saved_ = sink;
    unsetenv("MIRELDA_AUDIO_SINK");
  }
  ~SystemSinkInUse() {
    if (saved_) setenv("MIRELDA_AUDIO_SINK", saved_->c_str(), 1);
  }
  SystemSinkInUse(const SystemSinkInUse&) = delete;
  SystemSinkInUse& operator=(const SystemSinkInUse&) = delete;

 private:
  std::optional<std::string> saved_;
};

// How far the jumps of the fragment cycle, heard through a private
// PulseAudio server, are from the jumps its counters made.
struct HeardJumpFigure {
  double medianMs = 0;  // of the absolute errors
  double maxMs = 0;
  int jumps = 0;        // measured; a round whose recording lost sound is left out
};

// Plays each file `rounds` times at `speed` percent as the cycle jumps, with
// the sound choices given; nothing measured when no private server can be
// started.
HeardJumpFigure MeasureHeardJumps(const std::vector<std::string>& files, int speed, int rounds,
                                  const SoundChoices& choices = {});

// The same figure from the program a user starts: the built mirelda under an
// X server of its own, each file opened from its File menu, Play 5, Cycles 2,
// Shift back 1, Pause 2 typed into its fields, the speed set by its keys,
// Play pressed, five plays heard. Nothing measured when no private server
// or no X server can be started.
// `audioSink` as the program's MIRELDA_AUDIO_SINK; empty for its own choice.
HeardJumpFigure MeasureProgramHeardJumps(const std::vector<std::string>& files, int speed,
                                         const std::string& audioSink = {});

}  // namespace mirelda::bench
