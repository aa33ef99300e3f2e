#pragma once

#include <gst/gst.h>

namespace mirelda {

// A "deep-element-added" handler for playbin. GStreamer 1.22's decodebin
// brings each element it plugs to PAUSED before it has finished with it: an
// element that reads on a thread of its own (the parser or demuxer of a
// seekable file) starts at once, and may
//  - post an error while decodebin still holds it on trial, which decodebin
//    then drops: the pipeline stops without a word (a truncated M4A), or
//  - push into its output before decodebin has linked or blocked it, which
//    fails a good file with "not-linked" (an AIFF).
// For the elements decodebin plugs, this holds the first data coming in
// once the element has started until decodebin has taken it off trial, and
// the first buffer pushed out of an output that existed from the start until
// decodebin has linked it to an element it is done with, or exposed it and
// lifted the block it puts up for that.
void HoldDataWhilePlugging(GstBin* pipeline, GstBin* parent, GstElement* element, gpointer);

}  // namespace mirelda
