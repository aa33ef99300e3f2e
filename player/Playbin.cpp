#include "player/Playbin.h"

#include <algorithm>
#include <cstdlib>
#include <thread>
#include <utility>

#include "common/Error.h"
#include "player/FifoHold.h"
#include "player/GstInit.h"
#include "player/GstMake.h"
#include "player/PipelineParts.h"
#include "player/PluggingGate.h"
#include "player/SoundFilterBin.h"
#include "player/StreamingThreads.h"
#include "player/StretcherBin.h"
#include "player/StretcherLead.h"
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

}  // namespace

Playbin::Playbin(PipelinePtr pipeline, BusPtr bus, ElementPtr audioSink)
    : pipeline_(std::move(pipeline)), bus_(std::move(bus)), audioSink_(std::move(audioSink)) {
  StampErrorsOf(bus_.get(), errorPostedUs_);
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

bool Playbin::HasSoundOutput() { return IsRealSoundOutput(audioSink_.get()); }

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

// At normal speed the stretcher passes the sound through untouched.
std::int64_t Playbin::StretcherLeadNs(std::int64_t positionNs) const {
  return keepsPitch_ ? mirelda::StretcherLeadNs(flowRate_, positionNs - flowStartNs_) : 0;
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

gsthandles::ElementPtr Playbin::BareStreamParser() { return FindBareStreamParser(pipeline_.get()); }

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
  RenewOutput();
  return true;
}

void Playbin::RenewOutput() {
  gst_element_set_state(audioSink_.get(), GST_STATE_READY);
  gst_element_set_state(audioSink_.get(), GST_STATE_PAUSED);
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
