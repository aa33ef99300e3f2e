#pragma once

#include <gst/gst.h>

namespace mirelda {

// Whether any element inside `bin`, at any depth, has a streaming thread
// that is running (working, or waiting inside a push or a read). A pipeline
// still on its way to PAUSED with none running will never get there: all
// that could make progress has stopped.
bool AnyStreamingThreadRuns(GstElement* bin);

}  // namespace mirelda
