/*
 * Notes the time in a sync handler, which the bus calls before it queues the message.
 */
#include "player/ErrorStamp.h"

namespace mirelda {
namespace {

GstBusSyncReply StampError(GstBus*, GstMessage* message, gpointer stamp) {
  if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_ERROR) {
    // The exchange succeeds only while the stamp is 0, so later errors leave it alone.
    std::int64_t none = 0;
    (*static_cast<ErrorStamp*>(stamp))->compare_exchange_strong(none, g_get_monotonic_time());
  }
  return GST_BUS_PASS;
}

void DropErrorStamp(gpointer stamp) { delete static_cast<ErrorStamp*>(stamp); }

}  // namespace

void StampErrorsOf(GstBus* bus, const ErrorStamp& stamp) {
  // The bus owns this copy and frees it through DropErrorStamp.
  gst_bus_set_sync_handler(bus, StampError, new ErrorStamp(stamp), DropErrorStamp);
}

}  // namespace mirelda
