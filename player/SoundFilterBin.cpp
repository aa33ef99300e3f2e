#include "player/SoundFilterBin.h"

#include <cstring>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include "common/Error.h"
#include "player/GstHandles.h"
#include "player/GstMake.h"
#include "player/Leveller.h"
#include "player/SoundFilterChain.h"

namespace mirelda {
namespace {

using gsthandles::CapsPtr;
using gsthandles::ElementPtr;
using gsthandles::PadPtr;
using gsthandles::StringPtr;

constexpr const char* kFiltersName = "filters";
constexpr const char* kSwapKey = "mirelda-sound-filter-swap";

// The voice processor stamps what it lets out with running time instead of
// the stream's own time, which would put every play after a jump before the
// start of its segment. Its output pad still holds that segment, which
// turns the stamps back. Its noise reduction also lets each sample out
// later than it came in, by a part of its frame, and keeps that much of the
// sound from before a jump: the stamps are moved back by as much, so that
// the sound is heard where the position says and the sound from before the
// jump falls before the start of the play, where the output drops it.
// Heard through a sound server, every play began and ended 5 to 6 ms of the
// recording early without this.
constexpr GstClockTime kVoiceProcessorDelay = 5500 * GST_USECOND;

GstPadProbeReturn RestoreStreamTime(GstPad* pad, GstPadProbeInfo* info, gpointer) {
  GstBuffer* buffer = GST_PAD_PROBE_INFO_BUFFER(info);
  if (!buffer || !GST_BUFFER_PTS_IS_VALID(buffer)) return GST_PAD_PROBE_OK;
  GstEvent* segmentEvent = gst_pad_get_sticky_event(pad, GST_EVENT_SEGMENT, 0);
  if (!segmentEvent) return GST_PAD_PROBE_OK;
  const GstSegment* segment = nullptr;
  gst_event_parse_segment(segmentEvent, &segment);
  const guint64 position = gst_segment_position_from_running_time(segment, GST_FORMAT_TIME, GST_BUFFER_PTS(buffer));
  gst_event_unref(segmentEvent);
  if (position == GST_CLOCK_TIME_NONE) return GST_PAD_PROBE_OK;
  buffer = gst_buffer_make_writable(buffer);
  GST_BUFFER_PTS(buffer) = position > kVoiceProcessorDelay ? position - kVoiceProcessorDelay : 0;
  GST_PAD_PROBE_INFO_DATA(info) = buffer;
  return GST_PAD_PROBE_OK;
}

// Mends the voice processor's stamps and sets the leveller going.
void PrepareFilters(GstElement* filters) {
  GstIterator* elements = gst_bin_iterate_recurse(GST_BIN(filters));
  GValue item = G_VALUE_INIT;
  while (gst_iterator_next(elements, &item) == GST_ITERATOR_OK) {
    auto* element = GST_ELEMENT(g_value_get_object(&item));
    GstElementFactory* factory = gst_element_get_factory(element);
    if (factory && std::strcmp(GST_OBJECT_NAME(factory), "webrtcdsp") == 0) {
      const PadPtr source{gst_element_get_static_pad(element, "src")};
      gst_pad_add_probe(source.get(), GST_PAD_PROBE_TYPE_BUFFER, RestoreStreamTime, nullptr, nullptr);
    }
    if (std::strcmp(GST_OBJECT_NAME(element), kLevellerName) == 0) AttachLeveller(element);
    g_value_reset(&item);
  }
  g_value_unset(&item);
  gst_iterator_free(elements);
}

// The filters, then whatever turns their sound back into `keepForm` when
// the output already plays in a form.
ElementPtr MakeFilters(const std::string& description, GstCaps* keepForm) {
  std::string full = description.empty() ? "identity" : description;
  if (keepForm) {
    const StringPtr form{gst_caps_to_string(keepForm)};
    full += std::string(" ! audioconvert ! audioresample ! capsfilter caps=\"") + form.get() + "\"";
  }
  ElementPtr filters = ParseBin(full.c_str());
  gst_object_set_name(GST_OBJECT(filters.get()), kFiltersName);
  PrepareFilters(filters.get());
  return filters;
}

void AimGhostPads(GstElement* bin, GstElement* filters) {
  const PadPtr sink{gst_element_get_static_pad(filters, "sink")};
  const PadPtr source{gst_element_get_static_pad(filters, "src")};
  const PadPtr ghostSink{gst_element_get_static_pad(bin, "sink")};
  const PadPtr ghostSource{gst_element_get_static_pad(bin, "src")};
  gst_ghost_pad_set_target(GST_GHOST_PAD(ghostSink.get()), sink.get());
  gst_ghost_pad_set_target(GST_GHOST_PAD(ghostSource.get()), source.get());
}

// The description waiting for the data to stop at the bin's input, shared
// by the caller's thread and the streaming thread.
struct PendingSwap {
  std::mutex mutex;
  std::optional<std::string> description;
  // Why the last swap could not be made, until the caller's thread asks.
  std::string failure;
};

void SwapFilters(GstElement* bin, const std::string& description) {
  const PadPtr ghostSource{gst_element_get_static_pad(bin, "src")};
  const CapsPtr form{gst_pad_get_current_caps(ghostSource.get())};
  ElementPtr fresh = MakeFilters(description, form.get());
  if (GstElement* old = gst_bin_get_by_name(GST_BIN(bin), kFiltersName)) {
    gst_element_set_state(old, GST_STATE_NULL);
    gst_bin_remove(GST_BIN(bin), old);
    gst_object_unref(old);
  }
  gst_bin_add(GST_BIN(bin), fresh.get());
  AimGhostPads(bin, fresh.get());
  gst_element_sync_state_with_parent(fresh.get());
}

// Runs on the streaming thread with the data held at the bin's input, so no
// thread is inside the old elements while they go.
GstPadProbeReturn SwapWhileHeld(GstPad*, GstPadProbeInfo*, gpointer binPointer) {
  auto* bin = static_cast<GstElement*>(binPointer);
  auto* pending = static_cast<PendingSwap*>(g_object_get_data(G_OBJECT(bin), kSwapKey));
  std::optional<std::string> description;
  {
    const std::lock_guard lock(pending->mutex);
    description.swap(pending->description);
  }
  if (description) {
    try {
      SwapFilters(bin, *description);
    } catch (const Error& error) {
      // The description was built once already when it was asked for; the
      // old filters stay when it cannot be built again, and the user hears
      // of it from the caller's thread.
      const std::lock_guard lock(pending->mutex);
      pending->failure = error.what();
    }
  }
  return GST_PAD_PROBE_REMOVE;
}

void DeletePendingSwap(gpointer pending) { delete static_cast<PendingSwap*>(pending); }

}  // namespace

GstElement* MakeSoundFilterBin(const std::string& description) {
  ElementPtr filters = MakeFilters(description, nullptr);
  GstElement* bin = gst_bin_new(nullptr);
  g_object_set_data_full(G_OBJECT(bin), kSwapKey, new PendingSwap, DeletePendingSwap);
  gst_bin_add(GST_BIN(bin), filters.get());
  gst_element_add_pad(bin, gst_ghost_pad_new_no_target("sink", GST_PAD_SINK));
  gst_element_add_pad(bin, gst_ghost_pad_new_no_target("src", GST_PAD_SRC));
  AimGhostPads(bin, filters.get());
  return bin;
}

std::string TakeSoundFilterFailure(GstElement* bin) {
  auto* pending = static_cast<PendingSwap*>(g_object_get_data(G_OBJECT(bin), kSwapKey));
  const std::lock_guard lock(pending->mutex);
  return std::exchange(pending->failure, {});
}

void ReplaceSoundFilters(GstElement* bin, const std::string& description) {
  MakeFilters(description, nullptr);  // fails here, in the caller's thread, if it cannot be built
  auto* pending = static_cast<PendingSwap*>(g_object_get_data(G_OBJECT(bin), kSwapKey));
  bool waiting = false;
  {
    const std::lock_guard lock(pending->mutex);
    waiting = pending->description.has_value();
    pending->description = description;
  }
  if (waiting) return;
  const PadPtr input{gst_element_get_static_pad(bin, "sink")};
  gst_pad_add_probe(input.get(), GST_PAD_PROBE_TYPE_BLOCK_DOWNSTREAM, SwapWhileHeld, bin, nullptr);
}

}  // namespace mirelda
