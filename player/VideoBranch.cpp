#include "player/VideoBranch.h"

#include <gst/app/gstappsink.h>
#include <gst/video/video.h>

#include <memory>

#include "common/Error.h"
#include "playback/VideoOutput.h"
#include "player/GstHandles.h"

namespace mirelda {
namespace {

// Blue, green, red, unused: what the window paints without converting again.
constexpr const char* kFrameCaps = "video/x-raw,format=BGRx";

// The frame keeps its buffer mapped, and so alive, until the last copy of
// the picture is dropped, on whichever thread that happens.
void ShowSample(GstSample* sample, VideoFrameSink* frames) {
  GstVideoInfo info;
  GstCaps* caps = gst_sample_get_caps(sample);
  GstBuffer* buffer = gst_sample_get_buffer(sample);
  if (!caps || !buffer || !gst_video_info_from_caps(&info, caps)) return;
  auto mapped = std::make_unique<GstVideoFrame>();
  if (!gst_video_frame_map(mapped.get(), &info, buffer, GST_MAP_READ)) return;
  VideoFrame frame;
  frame.width = GST_VIDEO_FRAME_WIDTH(mapped.get());
  frame.height = GST_VIDEO_FRAME_HEIGHT(mapped.get());
  frame.stride = GST_VIDEO_FRAME_PLANE_STRIDE(mapped.get(), 0);
  const auto* pixels = static_cast<const std::uint8_t*>(GST_VIDEO_FRAME_PLANE_DATA(mapped.get(), 0));
  frame.bytes = std::shared_ptr<const std::uint8_t>(pixels, [held = mapped.release()](const std::uint8_t*) {
    gst_video_frame_unmap(held);
    delete held;
  });
  frames->ShowFrame(std::move(frame));
}

// A still picture is shown at once, where a stopped sound was sought. A
// sound sought while playing prerolls too, but its picture must wait for
// the moment its sound is heard: the sample that follows brings it then.
GstFlowReturn OnPreroll(GstAppSink* sink, gpointer frames) {
  GST_OBJECT_LOCK(sink);
  const bool playing = GST_STATE_TARGET(sink) == GST_STATE_PLAYING;
  GST_OBJECT_UNLOCK(sink);
  if (playing) return GST_FLOW_OK;
  if (GstSample* sample = gst_app_sink_pull_preroll(sink)) {
    ShowSample(sample, static_cast<VideoFrameSink*>(frames));
    gst_sample_unref(sample);
  }
  return GST_FLOW_OK;
}

GstFlowReturn OnSample(GstAppSink* sink, gpointer frames) {
  GstSample* sample = gst_app_sink_pull_sample(sink);
  if (!sample) return GST_FLOW_EOS;
  ShowSample(sample, static_cast<VideoFrameSink*>(frames));
  gst_sample_unref(sample);
  return GST_FLOW_OK;
}

GstElement* MakeNamed(const char* factory) {
  GstElement* element = gst_element_factory_make(factory, nullptr);
  if (!element) throw Error(std::string("GStreamer's ") + factory + " element is not installed");
  return element;
}

}  // namespace

GstElement* MakeVideoBranch(VideoFrameSink* frames) {
  GstElement* convert = MakeNamed("videoconvert");
  GstElement* sink = nullptr;
  try {
    sink = MakeNamed("appsink");
  } catch (...) {
    gst_object_unref(gst_object_ref_sink(convert));
    throw;
  }
  const gsthandles::CapsPtr caps{gst_caps_from_string(kFrameCaps)};
  // The sink waits for each frame's moment on the pipeline's clock, the
  // sound's, and keeps at most one frame: a late one gives way to the next.
  // Quality messages let the decoder skip frames it could not show in time.
  g_object_set(sink, "caps", caps.get(), "sync", TRUE, "max-buffers", 1u, "drop", TRUE, "qos", TRUE,
               "enable-last-sample", FALSE, nullptr);
  GstAppSinkCallbacks callbacks{};
  callbacks.new_preroll = OnPreroll;
  callbacks.new_sample = OnSample;
  gst_app_sink_set_callbacks(GST_APP_SINK(sink), &callbacks, frames, nullptr);

  GstElement* bin = gst_bin_new("video");
  gst_bin_add_many(GST_BIN(bin), convert, sink, nullptr);
  gst_element_link(convert, sink);
  const gsthandles::PadPtr input{gst_element_get_static_pad(convert, "sink")};
  gst_element_add_pad(bin, gst_ghost_pad_new("sink", input.get()));
  return bin;
}

}  // namespace mirelda
