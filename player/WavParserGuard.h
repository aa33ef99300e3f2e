#pragma once

#include <gst/gst.h>

namespace mirelda {

// A "deep-element-added" handler for playbin. GStreamer 1.22's WAV parser
// loses its place in a file whose last chunk, after the sound data, is cut
// short: it sends empty buffers stamped with the end of the sound, forever,
// so the file would open, play nothing and keep a streaming thread spinning.
// With this handler an empty buffer from it ends the stream with an error
// instead.
void FailWavParserThatLosesItsPlace(GstBin* pipeline, GstBin* parent, GstElement* element, gpointer);

}  // namespace mirelda
