#pragma once

namespace mirelda {

// Background work that must never hold up playback (decoding a whole file
// for analysis) runs at the lowest scheduling priority there is.

// GLib's shared threads, which GStreamer's pipelines run on, all take the
// scheduling of the thread that makes the first shared pool of the process.
// Call this on a thread of normal priority before lowering any, so that no
// pipeline's threads ever inherit a lowered one's. GStreamer must be
// initialised.
void KeepSharedThreadsAtNormalPriority();

// Lowers the calling thread's priority, for good: an unprivileged thread
// cannot raise it again.
void LowerThisThreadsPriority();

}  // namespace mirelda
