#include "player/LowPriorityThreads.h"

#include <sys/resource.h>
#include <unistd.h>

namespace mirelda {
namespace {

constexpr int kLowestNice = 19;

}  // namespace

// The lowest nice value, not SCHED_IDLE: with a processor busy at the idle
// policy, a thread of playback that woke another now and then waited for
// the scheduler's next tick to get a processor back, and the benchmark's
// jumps took 2.5 ms at the 95th percentile, against 2.2 ms at nice 19.
void LowerThisThreadsPriority() { setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kLowestNice); }

}  // namespace mirelda
