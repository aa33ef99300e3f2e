#pragma once

#include <string>
#include <vector>

namespace mirelda::bench {

// How far the jumps of the fragment cycle, heard through a private
// PulseAudio server, are from the jumps its counters made.
struct HeardJumpFigure {
  double medianMs = 0;  // of the absolute errors
  double maxMs = 0;
  int jumps = 0;        // measured; a round whose recording lost sound is left out
};

// Plays each file `rounds` times at `speed` percent as the cycle jumps;
// nothing measured when no private server can be started.
HeardJumpFigure MeasureHeardJumps(const std::vector<std::string>& files, int speed, int rounds);

}  // namespace mirelda::bench
