#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "playback/PeakMap.h"

namespace mirelda {

// Turns a recording's mono samples, block by block as they are decoded, into
// the peaks of its 10 ms steps, and hands them to a map after each block.
// Samples run from -1 to 1; a step ends on the first sample whose time lies
// in the next step, so steps keep to the clock at any rate.
class PeakReducer {
 public:
  PeakReducer(int sampleRate, PeakMap& map);

  void Feed(const float* samples, std::size_t count);
  // The end of the recording: the last step, however short, and nothing
  // after it.
  void Finish();

  // The level a sample shows at, from -127 to 127.
  static std::int8_t Level(float sample);

 private:
  void EndStep();

  std::int64_t sampleRate_;
  PeakMap& map_;
  std::int64_t sample_ = 0;  // index of the next sample
  std::int64_t step_ = 0;
  std::int64_t stepEnd_;  // index of the first sample of the next step
  // The lowest and highest sample of the step under way, zero included; the
  // level is monotonic, so it is taken once a step rather than per sample.
  float low_ = 0;
  float high_ = 0;
  bool open_ = false;  // the step under way has a sample
  std::vector<Peak> done_;  // not yet handed to the map
};

}  // namespace mirelda
