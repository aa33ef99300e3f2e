#include "player/MonoDecode.h"

#include <gst/app/gstappsink.h>
#include <gst/audio/audio.h>

#include <cstring>

#include "player/GstInit.h"
#include "player/GstMake.h"
#include "player/PluggingGate.h"
#include "player/PrivateTaskPool.h"
#include "player/StreamingThreads.h"
#include "player/WavParserGuard.h"

namespace mirelda {
namespace {

using gsthandles::ElementPtr;
using gsthandles::MessagePtr;

// GstAutoplugSelectResult of decodebin, which the plugin does not export
// in a header.
constexpr int kAutoplugTry = 0;
constexpr int kAutoplugSkip = 2;

// Most decoders give one of these formats, which then pass through as they
// are; MonoDownmix mixes and lowers the rate in one go, far cheaper than
// audioconvert and audioresample would.
constexpr const char* kSamplesSink =
    "audioconvert ! audio/x-raw,format={S16LE,F32LE},layout=interleaved ! "
    "appsink name=samples sync=false enable-last-sample=false";

// A decode that delivers nothing for this long while no streaming thread
// runs has stopped for good: a damaged file whose error got lost.
constexpr std::int64_t kStalledUs = 1'000'000;

// A video file's pictures and subtitles are never decoded: their streams
// end at the demuxer, whose flow carries on with the sound alone.
int OnlySound(GstElement*, GstPad*, GstCaps*, GstElementFactory* factory, gpointer) {
  const gchar* klass = gst_element_factory_get_metadata(factory, GST_ELEMENT_METADATA_KLASS);
  if (!klass) return kAutoplugTry;
  for (const char* other : {"Video", "Image", "Subtitle"})
    if (std::strstr(klass, other)) return kAutoplugSkip;
  return kAutoplugTry;
}

bool IsRawSound(GstPad* pad) {
  gsthandles::CapsPtr caps(gst_pad_get_current_caps(pad));
  if (!caps) caps.reset(gst_pad_query_caps(pad, nullptr));
  return caps && !gst_caps_is_empty(caps.get()) &&
         gst_structure_has_name(gst_caps_get_structure(caps.get(), 0), "audio/x-raw");
}

// The first sound stream decodebin finds is the one analysed, as it is the
// one the player plays.
void LinkFirstSound(GstElement*, GstPad* pad, gpointer sinkPointer) {
  auto* sink = static_cast<GstElement*>(sinkPointer);
  const gsthandles::PadPtr input(gst_element_get_static_pad(sink, "sink"));
  if (!input || gst_pad_is_linked(input.get()) || !IsRawSound(pad)) return;
  gst_pad_link(pad, input.get());
}

// Where the player's position would be when this buffer plays, in frames.
std::int64_t FrameIndexOf(GstSample* sample, GstBuffer* buffer, int rate) {
  const GstSegment* segment = gst_sample_get_segment(sample);
  if (!segment || !GST_BUFFER_PTS_IS_VALID(buffer)) return -1;
  const guint64 streamTime = gst_segment_to_stream_time(segment, GST_FORMAT_TIME, GST_BUFFER_PTS(buffer));
  if (!GST_CLOCK_TIME_IS_VALID(streamTime)) return -1;
  return static_cast<std::int64_t>(gst_util_uint64_scale_round(streamTime, static_cast<guint64>(rate), GST_SECOND));
}

}  // namespace

MonoDecode::MonoDecode(const std::string& path, MonoSink& sink) : sink_(sink) {
  EnsureGstreamer();
  const std::string uri = FileUri(path);
  ElementPtr samples = ParseBin(kSamplesSink);
  const ElementPtr appSink(gst_bin_get_by_name(GST_BIN(samples.get()), "samples"));
  GstAppSinkCallbacks callbacks{};
  callbacks.new_sample = OnSample;
  callbacks.eos = OnEnd;
  gst_app_sink_set_callbacks(GST_APP_SINK(appSink.get()), &callbacks, this, nullptr);
  // Not playbin: its sink side hands every block to a thread of its own,
  // which costs more than the analysis. Here a file's parser or demuxer
  // drives the whole flow on its one thread.
  ElementPtr decoder = MakeElement("uridecodebin");
  g_object_set(decoder.get(), "uri", uri.c_str(), nullptr);
  g_signal_connect(decoder.get(), "autoplug-select", G_CALLBACK(OnlySound), nullptr);
  g_signal_connect(decoder.get(), "pad-added", G_CALLBACK(LinkFirstSound), samples.get());
  pipeline_.reset(GST_ELEMENT(gst_object_ref_sink(gst_pipeline_new(nullptr))));
  gst_bin_add_many(GST_BIN(pipeline_.get()), decoder.get(), samples.get(), nullptr);
  g_signal_connect(pipeline_.get(), "deep-element-added", G_CALLBACK(FailWavParserThatLosesItsPlace), nullptr);
  g_signal_connect(pipeline_.get(), "deep-element-added", G_CALLBACK(HoldDataWhilePlugging), nullptr);
  GiveStreamingThreadsOfTheirOwn(pipeline_.get());
  bus_.reset(gst_element_get_bus(pipeline_.get()));
  lastProgressUs_ = g_get_monotonic_time();
  gst_element_set_state(pipeline_.get(), GST_STATE_PLAYING);
}

// Shutting the pipeline down joins its streaming threads, so no sample can
// reach the sink after this.
MonoDecode::~MonoDecode() { pipeline_.reset(); }

// The thread that brings the sound decodes it, and from the first sample on
// it runs at low priority. Until then its pipeline was being built, which
// takes locks that the player's pipelines take too: a thread of low
// priority that holds one waits for a free processor, and so would playback.
GstFlowReturn MonoDecode::OnSample(GstAppSink* appSink, gpointer self) {
  LowerThisStreamingThread();
  GstSample* sample = gst_app_sink_pull_sample(appSink);
  if (!sample) return GST_FLOW_FLUSHING;
  const GstFlowReturn result = static_cast<MonoDecode*>(self)->TakeSample(sample);
  gst_sample_unref(sample);
  return result;
}

void MonoDecode::OnEnd(GstAppSink*, gpointer self) { static_cast<MonoDecode*>(self)->Settle(State::Ended); }

// Nothing may be thrown through GStreamer's frames: a failure here fails the
// decode.
GstFlowReturn MonoDecode::TakeSample(GstSample* sample) {
  GstBuffer* buffer = gst_sample_get_buffer(sample);
  GstMapInfo map;
  bool goOn = false;
  if (buffer && gst_buffer_map(buffer, &map, GST_MAP_READ)) {
    try {
      goOn = Deliver(sample, buffer, map);
    } catch (...) {
    }
    gst_buffer_unmap(buffer, &map);
  }
  lastProgressUs_ = g_get_monotonic_time();
  if (goOn) return GST_FLOW_OK;
  Settle(State::Failed);
  return GST_FLOW_FLUSHING;
}

bool MonoDecode::Deliver(GstSample* sample, GstBuffer* buffer, const GstMapInfo& map) {
  if (!TakeFormat(gst_sample_get_caps(sample))) return false;
  const int rate = GST_AUDIO_INFO_RATE(&format_);
  const std::int64_t frame = FrameIndexOf(sample, buffer, rate);
  const std::int64_t first = frame < 0 ? -1 : (frame - downmix_->Pending()) / downmix_->Factor();
  if (GST_AUDIO_INFO_FORMAT(&format_) == GST_AUDIO_FORMAT_S16LE) {
    downmix_->Mix({reinterpret_cast<const std::int16_t*>(map.data), map.size / sizeof(std::int16_t)}, mono_);
  } else if (GST_AUDIO_INFO_FORMAT(&format_) == GST_AUDIO_FORMAT_F32LE) {
    downmix_->Mix({reinterpret_cast<const float*>(map.data), map.size / sizeof(float)}, mono_);
  } else {
    return false;
  }
  return sink_.Take(rate / downmix_->Factor(), first, mono_);
}

// Caps are read only when they change: reading them takes GLib's global
// lock of names, which the player's threads take too.
bool MonoDecode::TakeFormat(GstCaps* caps) {
  if (caps == caps_.get()) return true;
  caps_.reset();
  GstAudioInfo format;
  if (!caps || !gst_audio_info_from_caps(&format, caps) || format.rate <= 0 || format.channels <= 0) return false;
  if (!downmix_ || format.rate != format_.rate || format.channels != format_.channels)
    downmix_.emplace(format.channels, MonoDownmix::FactorFor(format.rate));
  format_ = format;
  caps_.reset(gst_caps_ref(caps));
  return true;
}

void MonoDecode::Settle(State state) {
  const std::lock_guard lock(mutex_);
  if (state_ == State::Running) state_ = state;
  settled_.notify_all();
}

MonoDecode::State MonoDecode::Wait(std::chrono::milliseconds bound) {
  State state;
  {
    std::unique_lock lock(mutex_);
    settled_.wait_for(lock, bound, [this] { return state_ != State::Running; });
    state = state_;
  }
  // An element that fails usually ends the stream too, after it has posted
  // its error.
  if (ErrorPosted()) return State::Failed;
  if (state == State::Running && Stalled()) return State::Failed;
  return state;
}

bool MonoDecode::ErrorPosted() {
  while (MessagePtr message{gst_bus_pop(bus_.get())})
    errorPosted_ |= GST_MESSAGE_TYPE(message.get()) == GST_MESSAGE_ERROR;
  return errorPosted_;
}

// A source that blocks in a read keeps its streaming thread running and is
// waited for, as the player waits for it.
bool MonoDecode::Stalled() {
  const std::int64_t now = g_get_monotonic_time();
  if (now - lastProgressUs_ < kStalledUs) return false;
  if (AnyStreamingThreadRuns(pipeline_.get())) {
    lastProgressUs_ = now;
    return false;
  }
  return true;
}

}  // namespace mirelda
