#pragma once

#include <gst/gst.h>

#include <string>

#include "player/Mp3Scan.h"

namespace mirelda {

// Hands the frame positions of a scan to GStreamer's MPEG audio parser (an
// element of the player's pipeline, reading `path`). An exact jump then
// starts reading at the nearest known frame before its target, instead of
// parsing forward from the farthest point read so far: that walk took over
// 100 ms for a jump near the end of an hour-long VBR file.
void AddSeekPoints(GstElement* parser, const Mp3Scan& scan, const std::string& path);

}  // namespace mirelda
