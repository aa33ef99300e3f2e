#pragma once

namespace mirelda {

// Background work that must never hold up playback (decoding a whole file
// for analysis) runs at the lowest priority a user can give a thread.

// Lowers the calling thread's priority, for good: an unprivileged thread
// cannot raise it again.
void LowerThisThreadsPriority();

}  // namespace mirelda
