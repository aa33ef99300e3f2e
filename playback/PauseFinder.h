#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "playback/PauseMap.h"

namespace mirelda {

// Finds the pauses in speech in a recording's samples, block by block as
// they are decoded, and hands them to a map as soon as they are final.
// Works on mono samples at the recording's own rate.
//
// The recording becomes a loudness envelope of 10 ms frames, taken after a
// high-pass filter, since hum, traffic and wind sit below the voice. A frame
// is quiet when it stays below a threshold set from the recording around it:
// its noise floor and its speech level over a minute. A pause is a quiet
// stretch of at least 150 ms, through which a loud blip of up to 20 ms (a
// click, a burst of noise) does not break.
class PauseFinder {
 public:
  PauseFinder(int sampleRate, PauseMap& map);

  void Feed(const float* samples, std::size_t count);
  // The end of the recording: everything is final from here.
  void Finish();

  // Memory held for the loudness envelope, which grows with the recording.
  std::size_t EnvelopeBytes() const { return levels_.capacity() * sizeof(float); }

 private:
  struct HighPass {
    double b0, b1, b2, a1, a2;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    double Filter(double x);
  };

  void EndFrame();
  // Sets the thresholds that the envelope so far allows, and classifies the
  // frames they cover.
  void Advance(bool finished);
  float ThresholdOfBlock(std::size_t block);
  void Classify(std::size_t frame, bool quiet);
  void CloseRun(std::size_t endFrame);
  void Publish();
  std::int64_t FrameMs(std::size_t frame) const;

  int sampleRate_;
  PauseMap& map_;
  HighPass highPass_;
  std::size_t frameSamples_;
  double frameEnergy_ = 0;
  std::size_t frameFill_ = 0;

  std::vector<float> levels_;  // dB per frame
  std::vector<float> thresholds_;  // dB per block of frames
  // The loudest speech level of any window so far: tells a minute of quiet
  // from a minute of unbroken speech when neither has contrast of its own.
  std::optional<float> speechLevel_;
  std::size_t classified_ = 0;  // frames before this are quiet or loud for good
  std::optional<std::size_t> runStart_;  // first frame of the quiet run under way
  std::size_t loudStreak_ = 0;  // loud frames in a row inside that run
  std::vector<Pause> found_;  // not yet handed to the map
};

}  // namespace mirelda
