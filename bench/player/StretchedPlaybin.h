#pragma once

#include <string>

namespace mirelda::bench {

// The anchor for CPU at other speeds: GStreamer's own playbin with scaletempo
// as its audio filter, prerolled, one flushing seek that sets `rate`, then
// played to the end into the sink `sinkDescription` describes. gst-launch-1.0
// cannot set a rate, so this does what it would; nothing of the player's
// code runs in it. Returns the process exit status.
int PlayStretchedWithPlaybin(const std::string& path, const std::string& sinkDescription, double rate);

}  // namespace mirelda::bench
