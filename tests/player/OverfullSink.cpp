/*
 * Discards sound at the pace it would play and, on request, reports a huge delay. The audio sink
 * base class calls prepare for a new stream, then write for its samples, and asks delay how much
 * is still held. OverfillStream raises the flag that delay reads; the next prepare lowers it and
 * adds one to the count, so the claim lasts until a stream is made anew.
 */
#include "tests/player/OverfullSink.h"

#include <gst/audio/gstaudiosink.h>
#include <gst/gst.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace mirelda::test {
namespace {

constexpr int kRate = 48000;
// Atomic because tests set and read these while GStreamer's own threads run the callbacks.
std::atomic<bool> overfull{false};
std::atomic<int> streams{0};

}  // namespace
}  // namespace mirelda::test

extern "C" {

// The parent struct must come first, as GObject casts between the two by address.
struct MireldaOverfullSink {
  GstAudioSink parent;
};
struct MireldaOverfullSinkClass {
  GstAudioSinkClass parent_class;
};

G_DEFINE_TYPE(MireldaOverfullSink, mirelda_overfull_sink, GST_TYPE_AUDIO_SINK)

static gboolean mirelda_overfull_sink_open(GstAudioSink*) { return TRUE; }
static gboolean mirelda_overfull_sink_close(GstAudioSink*) { return TRUE; }
static gboolean mirelda_overfull_sink_unprepare(GstAudioSink*) { return TRUE; }
static void mirelda_overfull_sink_reset(GstAudioSink*) {}

static gboolean mirelda_overfull_sink_prepare(GstAudioSink*, GstAudioRingBufferSpec*) {
  mirelda::test::overfull = false;
  ++mirelda::test::streams;
  return TRUE;
}

// Takes as long as the sound lasts, as a device does.
static gint mirelda_overfull_sink_write(GstAudioSink*, gpointer, guint length) {
  // The pad template admits only mono 32-bit floats, so one float is one frame: 1920 bytes are 480
  // frames, which sleep 10,000 microseconds.
  const auto frames = static_cast<long>(length / sizeof(float));
  std::this_thread::sleep_for(std::chrono::microseconds(frames * 1'000'000L / mirelda::test::kRate));
  return static_cast<gint>(length);
}

// Years of sound at 48 kHz, as far as the field's width allows.
static guint mirelda_overfull_sink_delay(GstAudioSink*) { return mirelda::test::overfull ? 0xF0000000u : 0u; }

static void mirelda_overfull_sink_class_init(MireldaOverfullSinkClass* klass) {
  static GstStaticPadTemplate sinkTemplate = GST_STATIC_PAD_TEMPLATE(
      "sink", GST_PAD_SINK, GST_PAD_ALWAYS,
      GST_STATIC_CAPS("audio/x-raw, format=F32LE, channels=1, rate=48000, layout=interleaved"));
  GstElementClass* element = GST_ELEMENT_CLASS(klass);
  gst_element_class_add_static_pad_template(element, &sinkTemplate);
  gst_element_class_set_static_metadata(element, "Overfull sink", "Sink/Audio", "Claims to hold years of sound",
                                        "Mirelda");
  GstAudioSinkClass* sink = GST_AUDIO_SINK_CLASS(klass);
  sink->open = mirelda_overfull_sink_open;
  sink->prepare = mirelda_overfull_sink_prepare;
  sink->unprepare = mirelda_overfull_sink_unprepare;
  sink->close = mirelda_overfull_sink_close;
  sink->write = mirelda_overfull_sink_write;
  sink->delay = mirelda_overfull_sink_delay;
  sink->reset = mirelda_overfull_sink_reset;
}

static void mirelda_overfull_sink_init(MireldaOverfullSink*) {}

}  // extern "C"

namespace mirelda::test {

void RegisterOverfullSink() {
  // GStreamer must be initialised before an element is registered; gst_init does nothing on later
  // calls, and the static below registers just once.
  gst_init(nullptr, nullptr);
  static const bool registered =
      gst_element_register(nullptr, "mireldaoverfullsink", GST_RANK_NONE, mirelda_overfull_sink_get_type());
  (void)registered;
}

void OverfillStream() { overfull = true; }

int StreamsMade() { return streams; }

}  // namespace mirelda::test
