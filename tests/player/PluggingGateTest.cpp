// Decodebin starts each element it plugs a moment before it blocks that
// element's output, so on a loaded machine a parser's first buffer now and
// then goes out before the block is up. The test forces that order, which
// otherwise came about in perhaps one open in a hundred under sanitizers.
#include <gst/gst.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <string>

#include "player/GstAudioPlayer.h"
#include "player/GstHandles.h"
#include "tests/player/PlayerTestSupport.h"
#include "tests/player/SoundFiles.h"

namespace mirelda::test {
namespace {

// Long enough for any loaded machine to take the next step; a wait that
// runs out means the order could not be forced.
constexpr gint64 kOrderBoundUs = 5'000'000;

// How long decodebin takes to expose a blocked output, well within the
// player's bound for holding a first buffer.
constexpr gulong kSlowExposeUs = 200'000;

bool WaitFor(const std::atomic<bool>& flag) {
  const gint64 deadline = g_get_monotonic_time() + kOrderBoundUs;
  while (!flag && g_get_monotonic_time() < deadline) g_usleep(100);
  return flag;
}

bool HasStarted(GstPad* pad) {
  gsthandles::ElementPtr element(gst_pad_get_parent_element(pad));
  GstState state = GST_STATE_VOID_PENDING;
  if (element) gst_element_get_state(element.get(), &state, nullptr, 0);
  return state >= GST_STATE_PAUSED;
}

// What the forced order has reached. Shared with the probes, which may
// outlive the test's hold on the pipeline when the order cannot be forced.
struct Order {
  std::string factory;
  std::atomic<bool> armed{false};
  std::atomic<bool> decodebinHeld{false};
  std::atomic<bool> bufferOut{false};
  std::atomic<bool> forced{false};
  std::atomic<bool> exposeDelayed{false};
};
using SharedOrder = std::shared_ptr<Order>;

Order& OrderOf(gpointer shared) { return **static_cast<SharedOrder*>(shared); }
void DropOrder(gpointer shared) { delete static_cast<SharedOrder*>(shared); }

void AddProbe(GstPad* pad, GstPadProbeType type, GstPadProbeCallback callback, const SharedOrder& order) {
  gst_pad_add_probe(pad, type, callback, new SharedOrder(order), DropOrder);
}

GstPadProbeReturn HoldFirstRead(GstPad*, GstPadProbeInfo*, gpointer shared) {
  WaitFor(OrderOf(shared).decodebinHeld);
  return GST_PAD_PROBE_REMOVE;
}

GstPadProbeReturn HoldDecodebin(GstPad* pad, GstPadProbeInfo* info, gpointer shared) {
  GstQuery* query = GST_PAD_PROBE_INFO_QUERY(info);
  if (!query || GST_QUERY_TYPE(query) != GST_QUERY_CAPS || !HasStarted(pad)) return GST_PAD_PROBE_OK;
  Order& order = OrderOf(shared);
  order.decodebinHeld = true;
  order.forced = WaitFor(order.bufferOut);
  return GST_PAD_PROBE_REMOVE;
}

GstPadProbeReturn NoteFirstBuffer(GstPad*, GstPadProbeInfo*, gpointer shared) {
  OrderOf(shared).bufferOut = true;
  return GST_PAD_PROBE_REMOVE;
}

// Emission hooks run before the pipeline's own handlers, so these probes
// come before the player's on the same pads.
gboolean OnElementAdded(GSignalInvocationHint*, guint, const GValue* params, gpointer shared) {
  const SharedOrder& order = *static_cast<SharedOrder*>(shared);
  auto* element = GST_ELEMENT(g_value_get_object(&params[2]));
  GstElementFactory* factory = gst_element_get_factory(element);
  if (!factory || order->factory != GST_OBJECT_NAME(factory) || order->armed.exchange(true)) return TRUE;
  const gsthandles::PadPtr input(gst_element_get_static_pad(element, "sink"));
  const gsthandles::PadPtr output(gst_element_get_static_pad(element, "src"));
  AddProbe(input.get(), static_cast<GstPadProbeType>(GST_PAD_PROBE_TYPE_BUFFER | GST_PAD_PROBE_TYPE_PULL),
           HoldFirstRead, order);
  AddProbe(output.get(), GST_PAD_PROBE_TYPE_QUERY_UPSTREAM, HoldDecodebin, order);
  AddProbe(output.get(), GST_PAD_PROBE_TYPE_BUFFER, NoteFirstBuffer, order);
  return TRUE;
}

// Runs before the handlers that link the new pad.
gboolean OnPadAdded(GSignalInvocationHint*, guint, const GValue* params, gpointer shared) {
  Order& order = OrderOf(shared);
  GstElementFactory* factory = gst_element_get_factory(GST_ELEMENT(g_value_get_object(&params[0])));
  if (order.forced && factory && std::string(GST_OBJECT_NAME(factory)) == "decodebin" &&
      !order.exposeDelayed.exchange(true))
    g_usleep(kSlowExposeUs);
  return TRUE;
}

// For the first element made by `factory` in any pipeline while it lives:
// decodebin's own thread, at its last look at the started element's output
// before it blocks that output (a caps query), waits until the element's
// first buffer has gone past the output's blocking probes; and the element
// waits with its first read until decodebin is held there, so the order is
// the same every time. Then decodebin, block up, takes a while to expose
// the output, as a loaded machine may, before anything links it.
class LateBlock {
 public:
  explicit LateBlock(const char* factory) {
    gst_init(nullptr, nullptr);
    order_->factory = factory;
    elementAdded_ = g_signal_lookup("deep-element-added", GST_TYPE_BIN);
    elementHook_ = g_signal_add_emission_hook(elementAdded_, 0, OnElementAdded, &order_, nullptr);
    padAdded_ = g_signal_lookup("pad-added", GST_TYPE_ELEMENT);
    padHook_ = g_signal_add_emission_hook(padAdded_, 0, OnPadAdded, &order_, nullptr);
  }
  ~LateBlock() {
    g_signal_remove_emission_hook(elementAdded_, elementHook_);
    g_signal_remove_emission_hook(padAdded_, padHook_);
  }
  LateBlock(const LateBlock&) = delete;
  LateBlock& operator=(const LateBlock&) = delete;

  // Whether the first buffer went out while decodebin was held.
  bool Forced() const { return order_->forced; }

 private:
  SharedOrder order_ = std::make_shared<Order>();
  guint elementAdded_ = 0;
  gulong elementHook_ = 0;
  guint padAdded_ = 0;
  gulong padHook_ = 0;
};

TEST(PluggingGateTest, OpensAFileWhoseParserSendsDataBeforeDecodebinBlocksIt) {
  TempDir dir;
  const std::string path = dir.File("early.aiff");
  // Some 4.6 seconds at 22.05 kHz.
  RunToEnd("audiotestsrc num-buffers=100 ! audioconvert ! audio/x-raw,rate=22050,channels=1 ! aiffmux ! "
           "filesink name=out",
           path);
  setenv("MIRELDA_AUDIO_SINK", "fakesink sync=false", 1);
  GstAudioPlayer player;
  std::string opened;
  {
    const LateBlock late("aiffparse");
    opened = MessageOf([&] { OpenFile(player, path); });
    ASSERT_TRUE(late.Forced()) << "the parser's first buffer could not be made to come first";
  }
  ASSERT_EQ(opened, "(nothing thrown)");
  EXPECT_NEAR(player.Length(), DecodedLengthMs(path), 50);
}

}  // namespace
}  // namespace mirelda::test
