#include "player/SoundFilterChain.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace mirelda {
namespace {

// One channel on both ears. A mono recording is first made stereo, so the
// choice leaves it as it was; more channels are folded into two first.
void AddChannelChoice(ChannelChoice channels, std::vector<std::string>& steps) {
  if (channels == ChannelChoice::Both) return;
  const char* matrix = channels == ChannelChoice::Left
                           ? "<<(float)1.0, (float)0.0>, <(float)1.0, (float)0.0>>"
                           : "<<(float)0.0, (float)1.0>, <(float)0.0, (float)1.0>>";
  steps.insert(steps.end(), {"audioconvert", "audio/x-raw,channels=2",
                             std::string("audioconvert mix-matrix=\"") + matrix + "\""});
}

// The voice processor takes only a few rates, in 10 ms frames. Echo
// cancelling would wait for a probe of what the speakers play, which a
// recording has nothing to do with; the high-pass filter would thin a voice
// that the user asked only to be cleaner.
void AddVoiceProcessing(const SoundChoices& choices, std::vector<std::string>& steps) {
  const bool reduceNoise = choices.noise != NoiseReduction::Off;
  if (!reduceNoise && !choices.evenOut) return;
  std::string processor = "webrtcdsp echo-cancel=false high-pass-filter=false";
  processor += reduceNoise ? " noise-suppression=true" : " noise-suppression=false";
  if (reduceNoise)
    processor += choices.noise == NoiseReduction::Strong ? " noise-suppression-level=very-high"
                                                         : " noise-suppression-level=moderate";
  // A quiet speaker may be lifted by up to 20 dB towards a peak of -6 dBFS;
  // the processor's own limiter keeps the lifted peaks from clipping.
  processor += choices.evenOut ? " gain-control=true target-level-dbfs=6 compression-gain-db=20 limiter=true"
                               : " gain-control=false";
  steps.insert(steps.end(), {"audioconvert", "audioresample", "audio/x-raw,format=S16LE,rate=48000", processor});
}

// The boost is worked out in floating point, where nothing clips yet. The
// limiter then leaves everything below half scale as it is and squeezes
// what lies above it, up to the loudest the boost can make, into what is
// left below 0.95 of full scale: no sample ever reaches full scale.
void AddLouder(int louderDb, std::vector<std::string>& steps) {
  if (louderDb <= 0) return;
  constexpr double kKnee = 0.5, kCeiling = 0.95;
  const double gain = std::pow(10.0, louderDb / 20.0);
  const double ratio = std::min(1.0, (kCeiling - kKnee) / (gain - kKnee));
  char volume[64], limiter[128];
  std::snprintf(volume, sizeof volume, "volume volume=%.6f", gain);
  std::snprintf(limiter, sizeof limiter,
                "audiodynamic mode=compressor characteristics=hard-knee threshold=%.2f ratio=%.6f", kKnee, ratio);
  steps.insert(steps.end(), {"audioconvert", "audio/x-raw,format=F32LE", volume, limiter});
}

}  // namespace

// The channel is picked first, so that the other channel's noise and level
// play no part; the level is raised last, after the noise is gone.
std::vector<std::string> SoundFilterSteps(const SoundChoices& choices) {
  std::vector<std::string> steps;
  AddChannelChoice(choices.channels, steps);
  AddVoiceProcessing(choices, steps);
  AddLouder(choices.louderDb, steps);
  return steps;
}

std::string SoundFilterDescription(const SoundChoices& choices) {
  std::string description;
  for (const std::string& step : SoundFilterSteps(choices)) description += (description.empty() ? "" : " ! ") + step;
  return description;
}

}  // namespace mirelda
