#include "player/PrivateTaskPool.h"

#include <memory>

#include "player/GstHandles.h"
#include "player/LowPriorityThreads.h"

namespace mirelda {
namespace {

struct Task {
  GstTaskPoolFunction run;
  gpointer data;
};

enum class Ownership { Shared, OwnNormal, OwnLowered };
thread_local Ownership thisThread = Ownership::Shared;

gpointer RunTask(gpointer pointer) {
  const std::unique_ptr<Task> task(static_cast<Task*>(pointer));
  thisThread = Ownership::OwnNormal;
  task->run(task->data);
  return nullptr;
}

}  // namespace
}  // namespace mirelda

// A task pool that starts a thread of its own for each task and joins it
// when the task is joined.
extern "C" {

struct MireldaPrivatePool {
  GstTaskPool parent;
};
struct MireldaPrivatePoolClass {
  GstTaskPoolClass parent_class;
};

G_DEFINE_TYPE(MireldaPrivatePool, mirelda_private_pool, GST_TYPE_TASK_POOL)

static void mirelda_private_pool_prepare(GstTaskPool*, GError**) {}
static void mirelda_private_pool_cleanup(GstTaskPool*) {}

static gpointer mirelda_private_pool_push(GstTaskPool*, GstTaskPoolFunction run, gpointer data,
                                               GError** error) {
  auto* task = new mirelda::Task{run, data};
  GThread* thread = g_thread_try_new("mirelda-own-task", mirelda::RunTask, task, error);
  if (!thread) delete task;
  return thread;
}

static void mirelda_private_pool_join(GstTaskPool*, gpointer thread) {
  if (thread) g_thread_join(static_cast<GThread*>(thread));
}

static void mirelda_private_pool_dispose_handle(GstTaskPool*, gpointer thread) {
  if (thread) g_thread_unref(static_cast<GThread*>(thread));
}

static void mirelda_private_pool_class_init(MireldaPrivatePoolClass* klass) {
  GstTaskPoolClass* pool = GST_TASK_POOL_CLASS(klass);
  pool->prepare = mirelda_private_pool_prepare;
  pool->cleanup = mirelda_private_pool_cleanup;
  pool->push = mirelda_private_pool_push;
  pool->join = mirelda_private_pool_join;
  pool->dispose_handle = mirelda_private_pool_dispose_handle;
}

static void mirelda_private_pool_init(MireldaPrivatePool*) {}

}  // extern "C"

namespace mirelda {
namespace {

// Every task announces itself on the bus, from the thread that starts it,
// before it runs; that is when its pool can still be chosen.
GstBusSyncReply UsePrivatePool(GstBus*, GstMessage* message, gpointer pool) {
  if (GST_MESSAGE_TYPE(message) != GST_MESSAGE_STREAM_STATUS) return GST_BUS_PASS;
  GstStreamStatusType type{};
  GstElement* owner = nullptr;
  gst_message_parse_stream_status(message, &type, &owner);
  const GValue* object = gst_message_get_stream_status_object(message);
  if (type == GST_STREAM_STATUS_TYPE_CREATE && object && G_VALUE_HOLDS(object, GST_TYPE_TASK))
    gst_task_set_pool(GST_TASK(g_value_get_object(object)), static_cast<GstTaskPool*>(pool));
  // Nobody reads these; left on the bus they would only pile up.
  return GST_BUS_DROP;
}

}  // namespace

void GiveStreamingThreadsOfTheirOwn(GstElement* pipeline) {
  GstTaskPool* pool = GST_TASK_POOL(g_object_new(mirelda_private_pool_get_type(), nullptr));
  gst_object_ref_sink(pool);
  const gsthandles::BusPtr bus(gst_element_get_bus(pipeline));
  gst_bus_set_sync_handler(bus.get(), UsePrivatePool, pool, gst_object_unref);
}

void LowerThisStreamingThread() {
  if (thisThread != Ownership::OwnNormal) return;
  LowerThisThreadsPriority();
  thisThread = Ownership::OwnLowered;
}

}  // namespace mirelda
