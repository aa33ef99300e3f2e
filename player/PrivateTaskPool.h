#pragma once

#include <gst/gst.h>

namespace mirelda {

// Runs every task that `pipeline` starts from now on on a thread of its
// own, which ends with the task. GStreamer's own threads are shared between
// pipelines and go back to their pool when a task ends, so one whose
// priority was lowered could go on to run the player's pipeline; these may
// be lowered.
void GiveStreamingThreadsOfTheirOwn(GstElement* pipeline);

// Lowers the calling thread's priority for the rest of its task (see
// LowPriorityThreads.h) when it is one of those threads; any other thread
// is left as it is. GLib's shared threads all take the scheduling of the
// thread that made the first shared pool of the process; GStreamer's is
// made with the first task, at the latest the one that started this thread,
// while no thread was lowered yet.
void LowerThisStreamingThread();

}  // namespace mirelda
