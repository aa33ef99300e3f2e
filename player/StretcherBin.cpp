#include "player/StretcherBin.h"

#include "common/Error.h"
#include "player/GstHandles.h"

namespace mirelda {
namespace {

// GStreamer 1.22's time stretcher keeps the sound it had queued across a
// flushing seek and plays it first after the jump: tens of milliseconds of
// sound from before the jump, which also throw its search for the next
// stretch off. A fresh one starts with the target itself. So the stretcher
// lives in a bin of its own and is replaced at every flush, while the data
// flow stands still between the flush's start and its end; the bin's pads
// hand the stream's caps on to the new one.
constexpr const char* kStretcherName = "stretcher";

GstElement* MakeStretcher() {
  GstElement* stretcher = gst_element_factory_make("scaletempo", kStretcherName);
  if (!stretcher) throw Error("GStreamer's scaletempo element is not installed");
  return stretcher;
}

void AimGhostPads(GstBin* bin, GstElement* stretcher) {
  const gsthandles::PadPtr sink{gst_element_get_static_pad(stretcher, "sink")};
  const gsthandles::PadPtr source{gst_element_get_static_pad(stretcher, "src")};
  const gsthandles::PadPtr ghostSink{gst_element_get_static_pad(GST_ELEMENT(bin), "sink")};
  const gsthandles::PadPtr ghostSource{gst_element_get_static_pad(GST_ELEMENT(bin), "src")};
  gst_ghost_pad_set_target(GST_GHOST_PAD(ghostSink.get()), sink.get());
  gst_ghost_pad_set_target(GST_GHOST_PAD(ghostSource.get()), source.get());
}

GstPadProbeReturn RenewStretcherOnFlush(GstPad*, GstPadProbeInfo* info, gpointer binPointer) {
  GstEvent* event = GST_PAD_PROBE_INFO_EVENT(info);
  if (!event || GST_EVENT_TYPE(event) != GST_EVENT_FLUSH_STOP) return GST_PAD_PROBE_OK;
  auto* bin = static_cast<GstBin*>(binPointer);
  GstElement* fresh = gst_element_factory_make("scaletempo", nullptr);
  if (!fresh) return GST_PAD_PROBE_OK;
  if (GstElement* old = gst_bin_get_by_name(bin, kStretcherName)) {
    gst_element_set_state(old, GST_STATE_NULL);
    gst_bin_remove(bin, old);
    gst_object_unref(old);
  }
  gst_object_set_name(GST_OBJECT(fresh), kStretcherName);
  gst_bin_add(bin, fresh);
  AimGhostPads(bin, fresh);
  gst_element_sync_state_with_parent(fresh);
  return GST_PAD_PROBE_OK;
}

}  // namespace

GstElement* MakeStretcherBin() {
  GstElement* stretcher = MakeStretcher();
  GstElement* bin = gst_bin_new(nullptr);
  gst_bin_add(GST_BIN(bin), stretcher);
  gst_element_add_pad(bin, gst_ghost_pad_new_no_target("sink", GST_PAD_SINK));
  gst_element_add_pad(bin, gst_ghost_pad_new_no_target("src", GST_PAD_SRC));
  AimGhostPads(GST_BIN(bin), stretcher);
  const gsthandles::PadPtr input{gst_element_get_static_pad(bin, "sink")};
  gst_pad_add_probe(input.get(), GST_PAD_PROBE_TYPE_EVENT_FLUSH, RenewStretcherOnFlush, bin, nullptr);
  return bin;
}

GstElement* MakeFilterPair(GstElement* first, GstElement* second) {
  GstElement* bin = gst_bin_new(nullptr);
  gst_bin_add_many(GST_BIN(bin), first, second, nullptr);
  gst_element_link(first, second);
  const gsthandles::PadPtr sink{gst_element_get_static_pad(first, "sink")};
  const gsthandles::PadPtr source{gst_element_get_static_pad(second, "src")};
  gst_element_add_pad(bin, gst_ghost_pad_new("sink", sink.get()));
  gst_element_add_pad(bin, gst_ghost_pad_new("src", source.get()));
  return bin;
}

}  // namespace mirelda
