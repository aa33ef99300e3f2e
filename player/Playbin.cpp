#include "player/Playbin.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <utility>

#include "common/Error.h"
#include "player/FifoHold.h"
#include "player/GstInit.h"
#include "player/GstMake.h"
#include "player/PluggingGate.h"
#include "player/SoundFilterBin.h"
#include "player/StreamingThreads.h"
#include "player/VideoBranch.h"
#include "player/WavParserGuard.h"

namespace mirelda {
namespace {

using gsthandles::BusPtr;
using gsthandles::ElementPtr;
using gsthandles::ErrorPtr;
using gsthandles::MessagePtr;

// GST_PLAY_FLAG_AUDIO of playbin's GstPlayFlags, which the plugin does not
// export in a header. With only this flag a video file's sound track plays
// and no video or subtitle branch is ever built.
constexpr guint kAudioOnly = 1u << 1;
// GST_PLAY_FLAG_VIDEO and GST_PLAY_FLAG_NATIVE_VIDEO: the picture as well,
// converted by the video branch alone, not by playbin's converters first.
constexpr guint kWithVideo = kAudioOnly | (1u << 0) | (1u << 6);

// How long a file may take to preroll, and a state change to settle, before
// the player gives up instead of hanging the window (a pipe nobody writes, a
// stalled network mount).
constexpr GstClockTime kSettleBound = 10 * GST_SECOND;
constexpr const char* kNotReady = "The sound file did not become ready within 10 seconds";
constexpr const char* kNotSettled = "The sound device did not respond within 10 seconds";
constexpr const char* kUnknownError = kUnknownGstError;
constexpr const char* kUnreadable = "The sound file is damaged or in a form that cannot be played";

// How long an open must find no streaming thread running before it counts
// as stalled. A thread pauses its own task for a moment now and then (a
// demuxer seeking to its start), and a loaded machine may not run it again
// for some milliseconds; a stall lasts for ever.
constexpr gint64 kStalledMicroseconds = 300'000;

// The bus is read at least this often while waiting for a state change, so
// an error ends the wait promptly.
constexpr GstClockTime kBusSlice = 10 * GST_MSECOND;

constexpr auto kAccurateJump = static_cast<GstSeekFlags>(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_ACCURATE);

// MIRELDA_AUDIO_SINK, when set, replaces the audio sink with a GStreamer
// pipeline description, e.g. "fakesink sync=true"; tests and benchmarks use
// it to run without a sound device or to capture what is played. Without it
// the system's sink is picked; with no reachable sound server that sink
// falls back to a silent one that still plays in real time, so the player
// behaves the same with or without a sound device and reports nothing.
ElementPtr MakeAudioSink() {
  const char* description = std::getenv("MIRELDA_AUDIO_SINK");
  if (!description || !*description) return MakeElement("autoaudiosink");
  return ParseBin(description);
}

bool KlassHas(GstElementFactory* factory, const char* word) {
  const gchar* klass = gst_element_factory_get_metadata(factory, GST_ELEMENT_METADATA_KLASS);
  return klass && std::strstr(klass, word);
}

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

// Two filters in a row, as one element.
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

using ErrorStamp = std::shared_ptr<std::atomic<std::int64_t>>;

// A dead sound output can no longer say where the sound was; the moment its
// error was posted can. Runs on the thread that posts.
GstBusSyncReply StampError(GstBus*, GstMessage* message, gpointer stamp) {
  if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_ERROR) {
    std::int64_t none = 0;
    (*static_cast<ErrorStamp*>(stamp))->compare_exchange_strong(none, g_get_monotonic_time());
  }
  return GST_BUS_PASS;
}

void DropErrorStamp(gpointer stamp) { delete static_cast<ErrorStamp*>(stamp); }

}  // namespace

Playbin::Playbin(PipelinePtr pipeline, BusPtr bus, ElementPtr audioSink)
    : pipeline_(std::move(pipeline)), bus_(std::move(bus)), audioSink_(std::move(audioSink)) {
  gst_bus_set_sync_handler(bus_.get(), StampError, new ErrorStamp(errorPostedUs_), DropErrorStamp);
}

Playbin::~Playbin() = default;

std::unique_ptr<Playbin> Playbin::Open(const std::string& fileName, bool keepPitch,
                                       const std::optional<std::string>& soundFilters, VideoFrameSink* video,
                                       VideoBounds videoBounds) {
  EnsureGstreamer();
  const std::string uri = FileUri(fileName);
  ElementPtr sink = MakeAudioSink();
  PipelinePtr pipeline(MakeElement("playbin").release());
  g_object_set(pipeline.get(), "uri", uri.c_str(), "flags", video ? kWithVideo : kAudioOnly, nullptr);
  GstElement* videoBranch = video ? MakeVideoBranch(video, videoBounds) : nullptr;
  if (videoBranch) {
    g_object_set(pipeline.get(), "video-sink", videoBranch, nullptr);
  } else if (GstElement* noVideo = gst_element_factory_make("fakesink", nullptr)) {
    // Even with video off, playbin tries video sinks while it plugs a video
    // file's decoders; some open a window or the console's display.
    g_object_set(pipeline.get(), "video-sink", noVideo, nullptr);
  }
  // The filters work on the recording's own time, before it is stretched.
  const auto owned = [](GstElement* element) { return ElementPtr(GST_ELEMENT(gst_object_ref_sink(element))); };
  const ElementPtr stretcher = keepPitch ? owned(MakeStretcherBin()) : nullptr;
  const ElementPtr filters = soundFilters ? owned(MakeSoundFilterBin(*soundFilters)) : nullptr;
  if (filters && stretcher) {
    g_object_set(pipeline.get(), "audio-filter", MakeFilterPair(filters.get(), stretcher.get()), nullptr);
  } else if (filters || stretcher) {
    g_object_set(pipeline.get(), "audio-filter", filters ? filters.get() : stretcher.get(), nullptr);
  }
  g_object_set(pipeline.get(), "audio-sink", sink.get(), nullptr);
  g_signal_connect(pipeline.get(), "deep-element-added", G_CALLBACK(FailWavParserThatLosesItsPlace), nullptr);
  g_signal_connect(pipeline.get(), "deep-element-added", G_CALLBACK(HoldDataWhilePlugging), nullptr);
  BusPtr bus(gst_element_get_bus(pipeline.get()));
  std::unique_ptr<Playbin> playbin(new Playbin(std::move(pipeline), std::move(bus), std::move(sink)));
  playbin->keepsPitch_ = keepPitch;
  playbin->videoBranch_ = videoBranch;
  playbin->soundFilters_ = filters.get();

  FifoHold fifo(fileName);
  gst_element_set_state(playbin->pipeline_.get(), GST_STATE_PAUSED);
  switch (playbin->WaitSettled(kSettleBound, StallCheck::On)) {
    case Settled::Yes:
      return playbin;
    case Settled::Failed:
      throw Error(playbin->TakeError().value_or(kUnknownError));
    case Settled::Stalled:
      throw Error(kUnreadable);
    case Settled::TimedOut:
      fifo.Release();
      Abandon(std::move(playbin->pipeline_));
      throw Error(kNotReady);
  }
  throw Error(kUnknownError);
}

// A source stuck in a read cannot reach NULL until the read returns, so a
// pipeline that never became ready is shut down on a thread of its own and
// the caller does not hang with it.
void Playbin::Abandon(PipelinePtr pipeline) {
  std::thread([stuck = pipeline.release()] { gsthandles::PipelineShutdown{}(stuck); }).detach();
}

// With `stallCheck` on, a preroll that nothing works on any more ends the
// wait at once: a damaged file whose error got lost on the way (see
// PluggingGate.h) must not keep the window waiting for the whole bound. A
// source that blocks (a pipe nobody writes, a stalled network mount) keeps
// its streaming thread running, inside the read, and is still waited for.
Playbin::Settled Playbin::WaitSettled(GstClockTime bound, StallCheck stallCheck) {
  const gint64 deadline = g_get_monotonic_time() + static_cast<gint64>(bound / GST_USECOND);
  gint64 idleSince = -1;  // since when no streaming thread has run
  for (;;) {
    const gint64 left = std::max<gint64>(0, deadline - g_get_monotonic_time());
    const GstClockTime slice = std::min<GstClockTime>(kBusSlice, left * GST_USECOND);
    const GstStateChangeReturn result = gst_element_get_state(pipeline_.get(), nullptr, nullptr, slice);
    Poll();
    if (error_) return Settled::Failed;
    if (result == GST_STATE_CHANGE_FAILURE) {
      // The element that failed usually posts its reason a moment later.
      MessagePtr message(gst_bus_timed_pop_filtered(bus_.get(), 200 * GST_MSECOND, GST_MESSAGE_ERROR));
      if (message) Handle(message.get());
      if (!error_) error_ = kUnknownError;
      return Settled::Failed;
    }
    if (result == GST_STATE_CHANGE_SUCCESS || result == GST_STATE_CHANGE_NO_PREROLL) {
      settlingAt_.reset();
      return Settled::Yes;
    }
    if (stallCheck == StallCheck::On) {
      const gint64 now = g_get_monotonic_time();
      if (AnyStreamingThreadRuns(pipeline_.get())) {
        idleSince = -1;
      } else if (idleSince < 0) {
        idleSince = now;
      } else if (now - idleSince >= kStalledMicroseconds) {
        return Settled::Stalled;
      }
    }
    if (left == 0) return Settled::TimedOut;
  }
}

void Playbin::Poll() {
  while (MessagePtr message{gst_bus_pop(bus_.get())}) Handle(message.get());
}

void Playbin::Handle(GstMessage* message) {
  switch (GST_MESSAGE_TYPE(message)) {
    case GST_MESSAGE_ERROR:
      // One failure makes several elements post errors, and a state change
      // failure follows: only the first says what went wrong.
      if (!errorSeen_) {
        GError* raw = nullptr;
        gst_message_parse_error(message, &raw, nullptr);
        ErrorPtr error(raw);
        error_ = ErrorText(error.get());
        errorSeen_ = true;
        GstObject* source = GST_MESSAGE_SRC(message);
        errorFromOutput_ = source && (source == GST_OBJECT(audioSink_.get()) ||
                                      gst_object_has_as_ancestor(source, GST_OBJECT(audioSink_.get())));
      }
      break;
    case GST_MESSAGE_EOS:
      ended_ = true;
      break;
    case GST_MESSAGE_ASYNC_DONE:
      settlingAt_.reset();
      break;
    default:
      // Warnings (such as an unreachable sound server) are not failures.
      break;
  }
}

bool Playbin::TakeEnded() { return std::exchange(ended_, false); }

std::optional<std::string> Playbin::TakeError() { return std::exchange(error_, std::nullopt); }

void Playbin::StartNewFlow() {
  ended_ = false;
  errorSeen_ = false;
  errorFromOutput_ = false;
  *errorPostedUs_ = 0;
}

// The system's sink tries the sound server, then the sound devices, and
// takes a silent fake sink when none answers.
bool Playbin::HasSoundOutput() {
  GstElementFactory* factory = gst_element_get_factory(audioSink_.get());
  if (!factory || std::strcmp(GST_OBJECT_NAME(factory), "autoaudiosink") != 0) return true;
  bool real = false;
  GstIterator* children = gst_bin_iterate_elements(GST_BIN(audioSink_.get()));
  GValue item = G_VALUE_INIT;
  while (gst_iterator_next(children, &item) == GST_ITERATOR_OK) {
    GstElementFactory* chosen = gst_element_get_factory(GST_ELEMENT(g_value_get_object(&item)));
    real |= chosen && std::strcmp(GST_OBJECT_NAME(chosen), "fakesink") != 0;
    g_value_reset(&item);
  }
  g_value_unset(&item);
  gst_iterator_free(children);
  return real;
}

std::optional<std::int64_t> Playbin::DurationNs() {
  gint64 duration = -1;
  if (!gst_element_query_duration(pipeline_.get(), GST_FORMAT_TIME, &duration) || duration <= 0)
    return std::nullopt;
  return duration;
}

std::optional<std::int64_t> Playbin::PositionNs() {
  if (settlingAt_) return settlingAt_;
  gint64 position = -1;
  // Asked as a whole, the pipeline answers with whichever sink is furthest
  // on, and the picture's sink may be a frame ahead of the sound; a film
  // without sound has only the picture to ask.
  const bool fromSound = ShowsVideo() && gst_element_query_position(audioSink_.get(), GST_FORMAT_TIME, &position);
  if ((!fromSound && !gst_element_query_position(pipeline_.get(), GST_FORMAT_TIME, &position)) || position < 0)
    return std::nullopt;
  return position + StretcherLeadNs(position);
}

// The stretcher plays the recording in strides of output, each a stretch of
// the recording at its own pace, starting where its search found the best
// overlap: what is heard at a moment lies ahead of the stream's position at
// slower speeds and behind it at faster ones. Heard through a sound server,
// the last sound of a play lay on average 23 ms of the recording past the
// position at half speed and 17 ms short of it at double speed, in a line
// between (within 6 ms at 70, 90, 120 and 150 %). The lead is never more than the
// flow has played, so a play is still heard from exactly where it was sent.
std::int64_t Playbin::StretcherLeadNs(std::int64_t positionNs) const {
  // At normal speed the stretcher passes the sound through untouched.
  if (!keepsPitch_ || flowRate_ == 1.0) return 0;
  constexpr double kSlowRate = 0.5, kSlowLeadMs = 23, kFastRate = 2.0, kFastLeadMs = -17;
  const double leadMs =
      kSlowLeadMs + (flowRate_ - kSlowRate) * (kFastLeadMs - kSlowLeadMs) / (kFastRate - kSlowRate);
  const std::int64_t played = std::max<std::int64_t>(0, positionNs - flowStartNs_);
  return std::clamp(static_cast<std::int64_t>(leadMs * GST_MSECOND), -played, played);
}

void Playbin::SetVideoBounds(VideoBounds bounds) {
  if (videoBranch_) mirelda::SetVideoBounds(videoBranch_, bounds);
}

void Playbin::SetSoundFilters(const std::string& description) {
  if (soundFilters_) ReplaceSoundFilters(soundFilters_, description);
}

std::string Playbin::TakeSoundFilterFailure() {
  return soundFilters_ ? mirelda::TakeSoundFilterFailure(soundFilters_) : std::string();
}

gsthandles::ElementPtr Playbin::BareStreamParser() {
  ElementPtr parser;
  bool container = false;
  GstIterator* elements = gst_bin_iterate_recurse(GST_BIN(pipeline_.get()));
  GValue item = G_VALUE_INIT;
  for (bool more = true; more;) {
    switch (gst_iterator_next(elements, &item)) {
      case GST_ITERATOR_OK: {
        auto* element = GST_ELEMENT(g_value_get_object(&item));
        GstElementFactory* factory = gst_element_get_factory(element);
        if (factory && KlassHas(factory, "Parser") && !parser)
          parser.reset(GST_ELEMENT(gst_object_ref(element)));
        // Tag readers (id3demux, apedemux) call themselves demuxers too.
        if (factory) container |= KlassHas(factory, "Demux") && !KlassHas(factory, "Metadata");
        g_value_reset(&item);
        break;
      }
      case GST_ITERATOR_RESYNC:
        gst_iterator_resync(elements);
        parser.reset();
        container = false;
        break;
      default:
        more = false;
        break;
    }
  }
  g_value_unset(&item);
  gst_iterator_free(elements);
  if (container) parser.reset();
  return parser;
}

void Playbin::Pause() {
  gst_element_set_state(pipeline_.get(), GST_STATE_PAUSED);
  if (WaitSettled(kSettleBound, StallCheck::Off) == Settled::TimedOut) throw Error(kNotSettled);
}

void Playbin::PauseSoon() { gst_element_set_state(pipeline_.get(), GST_STATE_PAUSED); }

// PulseAudio's sink places its first samples by a clock that has run since
// its stream was made at preroll, although the stream sat corked, while the
// server starts reading the stream at its beginning: a stream that waited W
// seconds between preroll and its first start is heard W seconds late, with
// the position running on over the silence. Once started, the clock stops
// whenever the stream does, so only the first start needs a stream made just
// before it. Taking the sink alone down to READY and back drops its stream;
// the flushing seek that must follow prerolls it anew, in a few
// milliseconds, where the whole pipeline would take several times as long.
bool Playbin::RenewOutputBeforeFirstStart() {
  if (started_) return false;
  gst_element_set_state(audioSink_.get(), GST_STATE_READY);
  gst_element_set_state(audioSink_.get(), GST_STATE_PAUSED);
  return true;
}

void Playbin::Play() {
  started_ = true;
  gst_element_set_state(pipeline_.get(), GST_STATE_PLAYING);
}

// The stop is always set: a seek that leaves it unchanged would keep the
// last play's end, and the next play would end there at once.
bool Playbin::Seek(std::int64_t positionNs, std::optional<std::int64_t> stopNs) {
  StartNewFlow();
  constexpr std::int64_t kToTheEnd = -1;
  if (!gst_element_seek(pipeline_.get(), rate_, GST_FORMAT_TIME, kAccurateJump, GST_SEEK_TYPE_SET, positionNs,
                        GST_SEEK_TYPE_SET, stopNs.value_or(kToTheEnd)))
    return false;
  settlingAt_ = positionNs;
  flowStartNs_ = positionNs;
  flowRate_ = rate_;
  return true;
}

bool Playbin::SeekAndWait(std::int64_t positionNs) {
  if (!Seek(positionNs)) return false;
  if (WaitSettled(kSettleBound, StallCheck::Off) == Settled::TimedOut) throw Error(kNotSettled);
  return true;
}

}  // namespace mirelda
