#pragma once

#include <gst/gst.h>

#include <atomic>
#include <cstdint>
#include <memory>

namespace mirelda {

// When the first error of a data flow was posted on a bus, on GLib's
// monotonic clock (microseconds); 0 until one is. A dead sound output can
// no longer say where the sound was; the moment its error was posted can.
// Shared with the bus, which may outlive its reader when a stuck pipeline is
// abandoned.
using ErrorStamp = std::shared_ptr<std::atomic<std::int64_t>>;

// Stamps the bus's errors on whichever thread posts them.
void StampErrorsOf(GstBus* bus, const ErrorStamp& stamp);

}  // namespace mirelda
