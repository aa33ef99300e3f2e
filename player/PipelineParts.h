#pragma once

#include <gst/gst.h>

#include "player/GstHandles.h"

namespace mirelda {

// What a built pipeline turned out to contain.

// False when the system's sink found no sound server or device and fell
// back to a silent fake sink; true for any sink named explicitly.
bool IsRealSoundOutput(GstElement* audioSink);

// The parser of a file that is one bare audio stream (possibly behind ID3
// or APE tags), such as MP3, raw AAC or AC-3, not a track inside a
// container; null for any other file.
gsthandles::ElementPtr FindBareStreamParser(GstElement* pipeline);

}  // namespace mirelda
