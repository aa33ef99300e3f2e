#pragma once

#include <gst/gst.h>

#include <cstdint>
#include <optional>

namespace mirelda {

// How much sound an audio output holds that has not been heard yet, against
// how much it was built to hold, in nanoseconds.
struct OutputFill {
  std::int64_t heldNs = 0;
  std::int64_t capacityNs = 0;
};

// The fill of the audio sink in `audioSink` (the sink itself or a bin
// around it); none while it has no stream or is no audio base sink.
std::optional<OutputFill> MeasureOutputFill(GstElement* audioSink);

}  // namespace mirelda
