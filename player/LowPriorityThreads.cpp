#include "player/LowPriorityThreads.h"

#include <gst/gst.h>
#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <mutex>

namespace mirelda {
namespace {

constexpr int kLowestNice = 19;

}  // namespace

// GStreamer's default task pool is one of GLib's shared pools, made along
// with the first task of the process.
void KeepSharedThreadsAtNormalPriority() {
  static std::once_flag once;
  std::call_once(once, [] { gst_object_unref(gst_task_new([](gpointer) {}, nullptr, nullptr)); });
}

// SCHED_IDLE runs a thread only when nothing else wants the processor, and
// a thread of playback that wakes takes the processor from it at once, where
// the lowest nice value alone still lets it finish its time slice first.
// Where the idle policy is refused, the nice value still holds.
void LowerThisThreadsPriority() {
  setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kLowestNice);
  const sched_param none{};
  pthread_setschedparam(pthread_self(), SCHED_IDLE, &none);
}

}  // namespace mirelda
