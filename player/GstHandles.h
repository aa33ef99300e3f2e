#pragma once

#include <gst/gst.h>

#include <memory>

namespace mirelda::gsthandles {

// Owners for GLib and GStreamer objects, so no path leaks a reference.
struct ObjectUnref {
  void operator()(gpointer object) const { gst_object_unref(object); }
};
struct MessageUnref {
  void operator()(GstMessage* message) const { gst_message_unref(message); }
};
struct ErrorFree {
  void operator()(GError* error) const { g_error_free(error); }
};
struct CapsUnref {
  void operator()(GstCaps* caps) const { gst_caps_unref(caps); }
};
struct StringFree {
  void operator()(gchar* text) const { g_free(text); }
};
// A pipeline is stopped before its last reference goes, which joins its
// streaming threads.
struct PipelineShutdown {
  void operator()(GstElement* pipeline) const {
    gst_element_set_state(pipeline, GST_STATE_NULL);
    gst_object_unref(pipeline);
  }
};

using ElementPtr = std::unique_ptr<GstElement, ObjectUnref>;
using BusPtr = std::unique_ptr<GstBus, ObjectUnref>;
using PadPtr = std::unique_ptr<GstPad, ObjectUnref>;
using MessagePtr = std::unique_ptr<GstMessage, MessageUnref>;
using ErrorPtr = std::unique_ptr<GError, ErrorFree>;
using CapsPtr = std::unique_ptr<GstCaps, CapsUnref>;
using StringPtr = std::unique_ptr<gchar, StringFree>;
using PipelinePtr = std::unique_ptr<GstElement, PipelineShutdown>;

}  // namespace mirelda::gsthandles
