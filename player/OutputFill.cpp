/*
 * Finds the audio sink inside a given element, takes the sample rate from the caps on its pad, and
 * asks its ring buffer how many samples wait there. The rate turns that count into nanoseconds, to
 * stand beside the sink's configured buffer time. A missing sink, ring buffer or rate gives an
 * empty result, not a fill of zero.
 */
#include "player/OutputFill.h"

#include <gst/audio/audio.h>

#include "player/GstHandles.h"

namespace mirelda {
namespace {

// The first audio base sink in `element` or below it, with a reference.
gsthandles::ElementPtr FindAudioBaseSink(GstElement* element) {
  if (GST_IS_AUDIO_BASE_SINK(element)) return gsthandles::ElementPtr(GST_ELEMENT(gst_object_ref(element)));
  if (!GST_IS_BIN(element)) return nullptr;
  gsthandles::ElementPtr found;
  GstIterator* children = gst_bin_iterate_recurse(GST_BIN(element));
  GValue item = G_VALUE_INIT;
  while (!found && gst_iterator_next(children, &item) == GST_ITERATOR_OK) {
    auto* child = GST_ELEMENT(g_value_get_object(&item));
    // Takes a reference of its own, because resetting the item below drops the one the iterator
    // gave.
    if (GST_IS_AUDIO_BASE_SINK(child)) found.reset(GST_ELEMENT(gst_object_ref(child)));
    g_value_reset(&item);
  }
  g_value_unset(&item);
  gst_iterator_free(children);
  return found;
}

// The sound's rate, from what the sink was given.
gint RateOf(GstElement* sink) {
  const gsthandles::PadPtr pad{gst_element_get_static_pad(sink, "sink")};
  GstCaps* caps = pad ? gst_pad_get_current_caps(pad.get()) : nullptr;
  if (!caps) return 0;
  GstAudioInfo info;
  const bool known = gst_audio_info_from_caps(&info, caps);
  gst_caps_unref(caps);
  return known ? GST_AUDIO_INFO_RATE(&info) : 0;
}

}  // namespace

std::optional<OutputFill> MeasureOutputFill(GstElement* audioSink) {
  const gsthandles::ElementPtr sink = FindAudioBaseSink(audioSink);
  if (!sink) return std::nullopt;
  const gint rate = RateOf(sink.get());
  GstAudioBaseSink* base = GST_AUDIO_BASE_SINK(sink.get());
  GST_OBJECT_LOCK(base);
  // The sink may drop its ring buffer on a state change in another thread, so the pointer is read
  // under the lock and a reference keeps the buffer alive afterwards.
  GstAudioRingBuffer* ring = base->ringbuffer ? GST_AUDIO_RING_BUFFER(gst_object_ref(base->ringbuffer)) : nullptr;
  GST_OBJECT_UNLOCK(base);
  if (!ring) return std::nullopt;
  std::optional<OutputFill> fill;
  if (rate > 0 && gst_audio_ring_buffer_is_acquired(ring)) {
    gint64 bufferUs = 0;  // what the sink was built to hold
    g_object_get(base, "buffer-time", &bufferUs, nullptr);
    // At 44100 Hz, a delay of 4410 samples gives 100000000 ns.
    const guint64 heldNs = gst_util_uint64_scale_int(gst_audio_ring_buffer_delay(ring), GST_SECOND, rate);
    fill = OutputFill{static_cast<std::int64_t>(heldNs), bufferUs * static_cast<std::int64_t>(GST_USECOND)};
  }
  gst_object_unref(ring);
  return fill;
}

}  // namespace mirelda
