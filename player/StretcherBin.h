#pragma once

#include <gst/gst.h>

namespace mirelda {

// The time stretcher that keeps the pitch at other speeds, in a bin that
// puts a fresh one in its place at every flushing seek (see the .cpp for
// why). Throws mirelda::Error when GStreamer's scaletempo is missing.
GstElement* MakeStretcherBin();

// Two filters in a row, as one element.
GstElement* MakeFilterPair(GstElement* first, GstElement* second);

}  // namespace mirelda
