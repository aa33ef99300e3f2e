#pragma once

#include <cstddef>
#include <vector>

namespace mirelda::test {

// A sound card double for the player's pipeline: an element that plays in
// real time like a device and records every sample it renders, clipped to
// the segment exactly as an audio sink clips it. Select it with
// MIRELDA_AUDIO_SINK=kProbeSinkDescription.
inline constexpr int kProbeRate = 48000;
inline constexpr const char* kProbeSinkDescription = "audioconvert ! audioresample ! mireldaprobesink";

// Initialises GStreamer and registers the element; safe to call repeatedly.
void RegisterProbeSink();

// Forgets what was played so far (and any failure still to come).
void ResetProbe();
// Samples played since the last reset (mono, kProbeRate).
std::vector<float> PlayedSamples();
std::size_t PlayedCount();
// Makes the device fail once, as a sound card that is pulled out, after this
// many more samples.
void FailProbeAfter(std::size_t samples);

}  // namespace mirelda::test
