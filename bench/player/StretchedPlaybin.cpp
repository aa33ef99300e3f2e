/*
 * Builds a playbin pipeline, prerolls it, seeks it to the rate and waits for the end of the
 * stream, each step taken only if the one before succeeded. Errors in building go to stderr
 * through Failed, whose null result ends the run with status 1. The pipeline belongs to
 * PlayStretchedWithPlaybin, which releases it whether or not it played.
 */
#include "bench/player/StretchedPlaybin.h"

#include <gst/gst.h>

#include <cstdio>

namespace mirelda::bench {
namespace {

GstElement* Failed(GError* error, const char* what) {
  std::fprintf(stderr, "%s: %s\n", what, error ? error->message : "not installed");
  g_clear_error(&error);
  return nullptr;
}

GstElement* MakePlaybin(const std::string& path, const std::string& sinkDescription) {
  GError* error = nullptr;
  gchar* uri = gst_filename_to_uri(path.c_str(), &error);
  if (!uri) return Failed(error, path.c_str());
  // TRUE gives the bin ghost pads for its unlinked pads, without which playbin could not link to
  // it.
  GstElement* sink = gst_parse_bin_from_description(sinkDescription.c_str(), TRUE, &error);
  if (!sink) {
    g_free(uri);
    return Failed(error, sinkDescription.c_str());
  }
  GstElement* playbin = gst_element_factory_make("playbin", nullptr);
  GstElement* stretcher = gst_element_factory_make("scaletempo", nullptr);
  if (playbin && stretcher)
    g_object_set(playbin, "uri", uri, "audio-filter", stretcher, "audio-sink", sink, nullptr);
  g_free(uri);
  return playbin && stretcher ? playbin : Failed(nullptr, "playbin or scaletempo");
}

// Waits without limit for a pending state change, so a failure that came asynchronously is caught
// here too.
bool Settles(GstElement* pipeline) {
  return gst_element_get_state(pipeline, nullptr, nullptr, GST_CLOCK_TIME_NONE) != GST_STATE_CHANGE_FAILURE;
}

// Needs a prerolled pipeline. The flush throws the preroll away, hence the second wait before
// playing.
bool SeeksToRate(GstElement* pipeline, double rate) {
  return gst_element_seek(pipeline, rate, GST_FORMAT_TIME, GST_SEEK_FLAG_FLUSH, GST_SEEK_TYPE_SET, 0,
                          GST_SEEK_TYPE_NONE, GST_CLOCK_TIME_NONE) &&
         Settles(pipeline);
}

bool PlaysToEnd(GstElement* pipeline) {
  if (gst_element_set_state(pipeline, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) return false;
  GstBus* bus = gst_element_get_bus(pipeline);
  GstMessage* last = gst_bus_timed_pop_filtered(bus, GST_CLOCK_TIME_NONE,
                                                static_cast<GstMessageType>(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
  const bool ended = last && GST_MESSAGE_TYPE(last) == GST_MESSAGE_EOS;
  if (last) gst_message_unref(last);
  gst_object_unref(bus);
  return ended;
}

}  // namespace

int PlayStretchedWithPlaybin(const std::string& path, const std::string& sinkDescription, double rate) {
  gst_init(nullptr, nullptr);
  GstElement* playbin = MakePlaybin(path, sinkDescription);
  if (!playbin) return 1;
  gst_element_set_state(playbin, GST_STATE_PAUSED);
  const bool played = Settles(playbin) && SeeksToRate(playbin, rate) && PlaysToEnd(playbin);
  // GStreamer wants an element in the NULL state before its last reference goes.
  gst_element_set_state(playbin, GST_STATE_NULL);
  gst_object_unref(playbin);
  return played ? 0 : 1;
}

}  // namespace mirelda::bench
