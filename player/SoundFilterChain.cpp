#include "player/SoundFilterChain.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "player/Leveller.h"

namespace mirelda {
namespace {

// One channel on both ears: picked alone first, so that the filters after
// it work on one channel instead of two copies, and made stereo again last.
// A mono recording is made stereo first, so the choice leaves it as it was;
// more channels are folded into two first.
void AddChannelPick(ChannelChoice channels, std::vector<std::string>& steps) {
  if (channels == ChannelChoice::Both) return;
  const char* matrix =
      channels == ChannelChoice::Left ? "<<(float)1.0, (float)0.0>>" : "<<(float)0.0, (float)1.0>>";
  steps.insert(steps.end(), {"audioconvert", "audio/x-raw,channels=2",
                             std::string("audioconvert mix-matrix=\"") + matrix + "\"", "audio/x-raw,channels=1"});
}

void AddBothEars(ChannelChoice channels, std::vector<std::string>& steps) {
  if (channels == ChannelChoice::Both) return;
  // Written out in full: caps alone cannot end a description.
  steps.insert(steps.end(), {"audioconvert", "capsfilter caps=audio/x-raw,channels=2"});
}

// The voice processor takes only a few rates, in 10 ms frames. Echo
// cancelling would wait for a probe of what the speakers play, which a
// recording has nothing to do with; the high-pass filter would thin a voice
// that the user asked only to be cleaner. Its own gain control only nudges
// the level, by a few dB, so levelling is done apart. It lets the sound out
// in 10 ms pieces, which cost the sound output a wake-up each: they are
// joined again into the 40 ms a decoder hands on.
void AddNoiseReduction(NoiseReduction noise, std::vector<std::string>& steps) {
  if (noise == NoiseReduction::Off) return;
  const char* level = noise == NoiseReduction::Strong ? "very-high" : "moderate";
  steps.insert(steps.end(), {"audioconvert", "audioresample", "audio/x-raw,format=S16LE,rate=48000",
                             std::string("webrtcdsp echo-cancel=false high-pass-filter=false gain-control=false "
                                         "noise-suppression=true noise-suppression-level=") +
                                 level,
                             "audiobuffersplit output-buffer-duration=1/25"});
}

// The levelling and the boost are worked out in floating point, where
// nothing clips yet. The limiter then leaves everything below half scale as
// it is and squeezes what lies above it, up to the loudest the gains can
// make, into what is left below 0.95 of full scale: no sample ever reaches
// full scale.
void AddLevelAndLouder(const SoundChoices& choices, std::vector<std::string>& steps) {
  if (!choices.evenOut && choices.louderDb <= 0) return;
  steps.insert(steps.end(), {"audioconvert", "audio/x-raw,format=F32LE"});
  double most = 1;
  if (choices.evenOut) {
    steps.push_back(std::string("volume name=") + kLevellerName);
    most *= std::pow(10.0, LevelFollower::kMostBoostDb / 20);
  }
  if (choices.louderDb > 0) {
    const double gain = std::pow(10.0, choices.louderDb / 20.0);
    char volume[64];
    std::snprintf(volume, sizeof volume, "volume volume=%.6f", gain);
    steps.push_back(volume);
    most *= gain;
  }
  constexpr double kKnee = 0.5, kCeiling = 0.95;
  const double ratio = std::min(1.0, (kCeiling - kKnee) / (most - kKnee));
  char limiter[128];
  std::snprintf(limiter, sizeof limiter,
                "audiodynamic mode=compressor characteristics=hard-knee threshold=%.2f ratio=%.6f", kKnee, ratio);
  steps.push_back(limiter);
}

}  // namespace

// The channel is picked first, so that the other channel's noise and level
// play no part; the level is evened and raised last, after the noise is
// gone, so that the noise is not what sets it.
std::vector<std::string> SoundFilterSteps(const SoundChoices& choices) {
  std::vector<std::string> steps;
  AddChannelPick(choices.channels, steps);
  AddNoiseReduction(choices.noise, steps);
  AddLevelAndLouder(choices, steps);
  AddBothEars(choices.channels, steps);
  return steps;
}

std::string SoundFilterDescription(const SoundChoices& choices) {
  std::string description;
  for (const std::string& step : SoundFilterSteps(choices)) description += (description.empty() ? "" : " ! ") + step;
  return description;
}

}  // namespace mirelda
