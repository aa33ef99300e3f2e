#pragma once

#include <memory>
#include <string>

#include "playback/PauseMap.h"
#include "playback/PeakMap.h"

namespace mirelda {

// Finds the pauses in speech of a recording in the background, and the
// peaks the waveform is drawn from, in one decoding of the file.
class PauseAnalysis {
 public:
  virtual ~PauseAnalysis() = default;

  // Drops any analysis under way and starts on the sound file. The map fills
  // as the analysis goes on; it stays as far as it got when the file cannot
  // be decoded further. Never waits for the decoding.
  virtual std::shared_ptr<const PauseMap> Start(const std::string& path) = 0;
  // The peaks of the analysis the last Start began, filled as its map is.
  virtual std::shared_ptr<const PeakMap> Peaks() const = 0;
  // Drops the analysis under way, at once.
  virtual void Cancel() = 0;
};

}  // namespace mirelda
