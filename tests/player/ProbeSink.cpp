/*
 * Plays mono float audio at clock speed into a vector in memory, so that a test can look at what
 * was heard and make the device fail on demand. GStreamer calls the render function for the
 * buffers on a streaming thread, while the test reads, clears or arms a failure from its own; one
 * lock guards the state they share. That state is global, so two of these sinks in one process
 * would record into the same vector. RegisterProbeSink must run before a pipeline description
 * names the element.
 */
#include "tests/player/ProbeSink.h"

#include <gst/audio/audio.h>
#include <gst/base/gstbasesink.h>
#include <gst/gst.h>

#include <mutex>
#include <optional>

namespace mirelda::test {
namespace {

std::mutex recordLock;
std::vector<float> recorded;
std::optional<std::size_t> failAfter;

}  // namespace
}  // namespace mirelda::test

extern "C" {

struct MireldaProbeSink {
  GstBaseSink parent;
};
struct MireldaProbeSinkClass {
  GstBaseSinkClass parent_class;
};

G_DEFINE_TYPE(MireldaProbeSink, mirelda_probe_sink, GST_TYPE_BASE_SINK)

static GstFlowReturn mirelda_probe_sink_render(GstBaseSink* sink, GstBuffer* buffer) {
  using namespace mirelda::test;
  // The clip takes over the reference it is given, while the base class keeps its own on the
  // buffer, hence the extra ref. Null means that nothing of the buffer lies inside the segment.
  GstBuffer* clipped = gst_audio_buffer_clip(gst_buffer_ref(buffer), &sink->segment, kProbeRate,
                                             sizeof(float));
  if (!clipped) return GST_FLOW_OK;
  GstMapInfo map;
  bool failed = false;
  if (gst_buffer_map(clipped, &map, GST_MAP_READ)) {
    const auto* samples = reinterpret_cast<const float*>(map.data);
    const std::size_t count = map.size / sizeof(float);
    std::lock_guard lock(recordLock);
    // The buffer in which the count runs out is dropped whole: with 1000 to go and buffers of 480,
    // two are recorded, leaving 40, and the third fails. The reset makes the failure happen once,
    // so later buffers are recorded again.
    if (failAfter && *failAfter <= count) {
      failAfter.reset();
      failed = true;
    } else {
      if (failAfter) *failAfter -= count;
      recorded.insert(recorded.end(), samples, samples + count);
    }
    gst_buffer_unmap(clipped, &map);
  }
  gst_buffer_unref(clipped);
  if (!failed) return GST_FLOW_OK;
  GST_ELEMENT_ERROR(sink, RESOURCE, WRITE, ("The test sound device failed."), (nullptr));
  return GST_FLOW_ERROR;
}

static void mirelda_probe_sink_class_init(MireldaProbeSinkClass* klass) {
  static GstStaticPadTemplate sinkTemplate = GST_STATIC_PAD_TEMPLATE(
      "sink", GST_PAD_SINK, GST_PAD_ALWAYS,
      GST_STATIC_CAPS("audio/x-raw, format=F32LE, channels=1, rate=48000, layout=interleaved"));
  GstElementClass* element = GST_ELEMENT_CLASS(klass);
  gst_element_class_add_static_pad_template(element, &sinkTemplate);
  gst_element_class_set_static_metadata(element, "Mirelda probe sink", "Sink/Audio",
                                        "Records what is played, in real time", "Mirelda");
  GST_BASE_SINK_CLASS(klass)->render = mirelda_probe_sink_render;
}

static void mirelda_probe_sink_init(MireldaProbeSink* sink) {
  gst_base_sink_set_sync(GST_BASE_SINK(sink), TRUE);
}

}  // extern "C"

namespace mirelda::test {

void RegisterProbeSink() {
  static std::once_flag once;
  std::call_once(once, [] {
    gst_init(nullptr, nullptr);
    gst_element_register(nullptr, "mireldaprobesink", GST_RANK_NONE, mirelda_probe_sink_get_type());
  });
}

void ResetProbe() {
  std::lock_guard lock(recordLock);
  recorded.clear();
  failAfter.reset();
}

std::vector<float> PlayedSamples() {
  std::lock_guard lock(recordLock);
  return recorded;
}

std::size_t PlayedCount() {
  std::lock_guard lock(recordLock);
  return recorded.size();
}

void FailProbeAfter(std::size_t samples) {
  std::lock_guard lock(recordLock);
  failAfter = samples;
}

}  // namespace mirelda::test
