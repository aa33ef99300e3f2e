#pragma once

#include <gst/gst.h>

namespace mirelda {

class VideoFrameSink;

// The video sink of a playbin that shows its picture: each frame converted
// to 4-byte pixels and handed to `frames` at the moment its sound is heard,
// on the streaming thread, and the frame a seek lands on while paused. The
// pipeline's clock paces it as it paces the sound, so the picture keeps step
// with every jump and speed. Returns a new floating element.
// Frames larger than `bounds` come scaled down to fit, their shape kept.
struct VideoBounds {
  int width = 480;
  int height = 270;
};
GstElement* MakeVideoBranch(VideoFrameSink* frames, VideoBounds bounds);

// Other bounds for a branch that MakeVideoBranch made, from the next frame.
void SetVideoBounds(GstElement* branch, VideoBounds bounds);

}  // namespace mirelda
