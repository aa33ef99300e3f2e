#pragma once

#include <gst/gst.h>

namespace mirelda {

// Runs every streaming thread that `pipeline` starts from now on at the
// lowest priority (see LowPriorityThreads.h), each on a thread of its own
// that ends with its task. GStreamer's own threads are shared between
// pipelines and go back to their pool when a task ends, so a thread lowered
// there could go on to run the player's pipeline.
void RunStreamingThreadsAtLowPriority(GstElement* pipeline);

}  // namespace mirelda
