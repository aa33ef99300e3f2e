#include "player/VideoBranch.h"

#include <gst/app/gstappsink.h>
#include <gst/video/video.h>

#include <algorithm>
#include <memory>
#include <string>

#include "common/Error.h"
#include "playback/VideoOutput.h"
#include "player/GstHandles.h"

namespace mirelda {
namespace {

// Blue, green, red, unused: what the window paints without converting
// again; square pixels, no larger than the window's room.
gsthandles::CapsPtr FrameCaps(VideoBounds bounds) {
  const std::string description = "video/x-raw,format=BGRx,pixel-aspect-ratio=1/1,width=[1," +
                                  std::to_string(std::max(1, bounds.width)) + "],height=[1," +
                                  std::to_string(std::max(1, bounds.height)) + "]";
  return gsthandles::CapsPtr{gst_caps_from_string(description.c_str())};
}

constexpr const char* kFrameSinkName = "frames";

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

// The picture is scaled before it is converted: scaling the decoder's own
// format moves fewer bytes, and the conversion then works on the smaller
// picture only.
GstElement* MakeVideoBranch(VideoFrameSink* frames, VideoBounds bounds) {
  GstElement* bin = gst_bin_new("video");
  GstElement* scale = nullptr;
  GstElement* convert = nullptr;
  GstElement* sink = nullptr;
  try {
    scale = MakeNamed("videoscale");
    gst_bin_add(GST_BIN(bin), scale);
    convert = MakeNamed("videoconvert");
    gst_bin_add(GST_BIN(bin), convert);
    sink = MakeNamed("appsink");
    gst_bin_add(GST_BIN(bin), sink);
  } catch (...) {
    gst_object_unref(gst_object_ref_sink(bin));
    throw;
  }
  gst_object_set_name(GST_OBJECT(sink), kFrameSinkName);
  const gsthandles::CapsPtr caps = FrameCaps(bounds);
  // The sink waits for each frame's moment on the pipeline's clock, the
  // sound's, and keeps at most one frame: a late one gives way to the next.
  // Quality messages let the decoder skip frames it could not show in time.
  g_object_set(sink, "caps", caps.get(), "sync", TRUE, "max-buffers", 1u, "drop", TRUE, "qos", TRUE,
               "enable-last-sample", FALSE, nullptr);
  GstAppSinkCallbacks callbacks{};
  callbacks.new_preroll = OnPreroll;
  callbacks.new_sample = OnSample;
  gst_app_sink_set_callbacks(GST_APP_SINK(sink), &callbacks, frames, nullptr);

  gst_element_link_many(scale, convert, sink, nullptr);
  const gsthandles::PadPtr input{gst_element_get_static_pad(scale, "sink")};
  gst_element_add_pad(bin, gst_ghost_pad_new("sink", input.get()));
  return bin;
}

// The sink asks upstream to agree on a size again; the next frame has it.
void SetVideoBounds(GstElement* branch, VideoBounds bounds) {
  const gsthandles::ElementPtr sink{gst_bin_get_by_name(GST_BIN(branch), kFrameSinkName)};
  if (!sink) return;
  const gsthandles::CapsPtr caps = FrameCaps(bounds);
  g_object_set(sink.get(), "caps", caps.get(), nullptr);
  const gsthandles::PadPtr input{gst_element_get_static_pad(sink.get(), "sink")};
  gst_pad_push_event(input.get(), gst_event_new_reconfigure());
}

}  // namespace mirelda
