#pragma once

#include <gst/gst.h>

namespace mirelda {

// Brings a quiet speaker and a loud one close to one level: the gain
// follows the level of the speech, quickly down when it grows loud and
// slowly up when it grows quiet, and holds still in pauses so that the
// noise between words is not raised to the level of speech.
class LevelFollower {
 public:
  static constexpr double kTargetDb = -20;  // RMS of full scale
  static constexpr double kMostBoostDb = 20;
  static constexpr double kMostCutDb = -10;
  static constexpr double kPauseBelowDb = -50;

  // The gain for a stretch of `seconds` whose level is `levelDb`, in dB.
  double GainFor(double levelDb, double seconds);
  double GainDb() const { return gainDb_; }

 private:
  double gainDb_ = 0;
};

// Drives a volume element, whose input must be 32-bit float, by a follower
// of its own.
void AttachLeveller(GstElement* volume);

}  // namespace mirelda
