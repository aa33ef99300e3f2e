#include "player/PluggingGate.h"

#include <cstring>

#include "player/GstHandles.h"

namespace mirelda {
namespace {

// The wait is for decodebin's own thread to get a few steps further, which
// takes microseconds; the bound only keeps a surprise from hanging a thread.
constexpr gulong kPollMicroseconds = 50;
constexpr gint64 kHoldBoundMicroseconds = 1'000'000;

using Ready = bool (*)(GstPad* pad);

void WaitUntil(GstPad* pad, Ready ready) {
  const gint64 deadline = g_get_monotonic_time() + kHoldBoundMicroseconds;
  // A pad that is flushing is being shut down; holding it would stall that.
  while (!ready(pad) && !GST_PAD_IS_FLUSHING(pad) && g_get_monotonic_time() < deadline)
    g_usleep(kPollMicroseconds);
}

bool OffTrial(GstPad* pad) {
  gsthandles::ElementPtr element(gst_pad_get_parent_element(pad));
  return !element || !gst_element_is_locked_state(element.get());
}

// Where an output's data goes once decodebin is done with it: into an
// element off trial, or out of decodebin through one of its own pads (a
// ghost pad, reached through its internal pad) that is linked onwards.
bool LeadsSomewhere(GstPad* peer) {
  if (GST_IS_PROXY_PAD(peer)) {
    gsthandles::PadPtr ghost(GST_PAD(gst_proxy_pad_get_internal(GST_PROXY_PAD(peer))));
    if (ghost && GST_IS_GHOST_PAD(ghost.get())) return gst_pad_is_linked(ghost.get());
  }
  gsthandles::ElementPtr next(gst_pad_get_parent_element(peer));
  return next && OffTrial(peer);
}

// This probe runs after the pad's blocking probes, so a block seen here went
// up after the held buffer passed them: decodebin blocks an output only
// after it has started the element, and exposes it, and lifts the block,
// once the application has linked the exposed pad. The buffer waits as if
// the block had caught it; let go at the first sight of the block, it met a
// pad not yet linked, and the file failed with "not-linked". The link is
// read before the block, so a block lifted in between is not mistaken for
// one never put up.
bool Connected(GstPad* pad) {
  gsthandles::PadPtr peer(gst_pad_get_peer(pad));
  const bool linked = peer && OffTrial(pad) && LeadsSomewhere(peer.get());
  return linked && !gst_pad_is_blocked(pad);
}

// Data that moves while the element is still on its way to PAUSED moves on
// decodebin's own thread, inside its state change: holding that would wait
// for the very thread that is waiting. The races come after.
bool Started(GstPad* pad) {
  gsthandles::ElementPtr element(gst_pad_get_parent_element(pad));
  GstState state = GST_STATE_VOID_PENDING;
  if (element) gst_element_get_state(element.get(), &state, nullptr, 0);
  return state >= GST_STATE_PAUSED;
}

GstPadProbeReturn HoldInput(GstPad* pad, GstPadProbeInfo*, gpointer) {
  if (!Started(pad)) return GST_PAD_PROBE_OK;
  WaitUntil(pad, OffTrial);
  return GST_PAD_PROBE_REMOVE;
}

GstPadProbeReturn HoldOutput(GstPad* pad, GstPadProbeInfo*, gpointer) {
  if (!Started(pad)) return GST_PAD_PROBE_OK;
  WaitUntil(pad, Connected);
  return GST_PAD_PROBE_REMOVE;
}

constexpr auto kFirstData =
    static_cast<GstPadProbeType>(GST_PAD_PROBE_TYPE_BUFFER | GST_PAD_PROBE_TYPE_BUFFER_LIST);
// Data pulled out of an output moves on the puller's thread, which the
// puller's own input holds.
constexpr auto kFirstPush = static_cast<GstPadProbeType>(kFirstData | GST_PAD_PROBE_TYPE_PUSH);

bool IsDecodebin(GstBin* bin) {
  GstElementFactory* factory = gst_element_get_factory(GST_ELEMENT(bin));
  return factory && std::strcmp(GST_OBJECT_NAME(factory), "decodebin") == 0;
}

}  // namespace

void HoldDataWhilePlugging(GstBin*, GstBin* parent, GstElement* element, gpointer) {
  if (!IsDecodebin(parent)) return;
  GstIterator* pads = gst_element_iterate_pads(element);
  GValue item = G_VALUE_INIT;
  while (gst_iterator_next(pads, &item) == GST_ITERATOR_OK) {
    auto* pad = GST_PAD(g_value_get_object(&item));
    const bool input = GST_PAD_DIRECTION(pad) == GST_PAD_SINK;
    if (input) {
      gst_pad_add_probe(pad, kFirstData, HoldInput, nullptr, nullptr);
    } else {
      gst_pad_add_probe(pad, kFirstPush, HoldOutput, nullptr, nullptr);
    }
    g_value_reset(&item);
  }
  g_value_unset(&item);
  gst_iterator_free(pads);
}

}  // namespace mirelda
