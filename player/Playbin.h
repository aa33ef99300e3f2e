#pragma once

#include <gst/gst.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "player/ErrorStamp.h"
#include "player/GstHandles.h"
#include "player/OutputFill.h"
#include "player/VideoBranch.h"

namespace mirelda {

class VideoFrameSink;

// One prerolled playbin for one sound file, sound only. Everything runs on
// the caller's thread: the bus is read inside these calls, never by a GLib
// main loop, because the window may run without one. Positions are
// nanoseconds of stream time.
class Playbin {
 public:
  // Builds the pipeline for the file and returns once it is prerolled; with
  // `keepPitch`, a time stretcher lets it play at other speeds than normal
  // without changing the pitch. With `soundFilters`, the sound passes the
  // filters of that pipeline description (see SoundFilterBin.h) before the
  // stretcher, and can take other filters later. With `video`, a video
  // file's picture is decoded too and its frames go there; without, a video
  // file's picture is never even decoded. Throws mirelda::Error with
  // GStreamer's first error message.
  static std::unique_ptr<Playbin> Open(const std::string& fileName, bool keepPitch = false,
                                       const std::optional<std::string>& soundFilters = std::nullopt,
                                       VideoFrameSink* video = nullptr, VideoBounds videoBounds = {});
  ~Playbin();
  Playbin(const Playbin&) = delete;
  Playbin& operator=(const Playbin&) = delete;

  std::optional<std::int64_t> DurationNs();
  // Where in the stream the sound heard now comes from.
  std::optional<std::int64_t> PositionNs();
  // The parser of a file that is one bare audio stream (possibly behind ID3
  // or APE tags), such as MP3, raw AAC or AC-3, not a track inside a
  // container; null for any other file.
  gsthandles::ElementPtr BareStreamParser();

  // Returns when paused; throws if the pipeline fails or does not settle.
  void Pause();
  // Asks for paused without waiting, for a pipeline that has ended or failed
  // and may never preroll again until the next seek.
  void PauseSoon();
  // Before the very first start, makes the sound output's stream anew;
  // returns whether it did, and then a Seek must follow before Play.
  bool RenewOutputBeforeFirstStart();
  // Makes the sound output's stream anew, on a paused pipeline; a Seek must
  // follow before Play, and the play then starts with the stream's clock at
  // its start.
  void RenewOutput();
  // What the sound output holds and has not played yet; none when it does
  // not say.
  std::optional<OutputFill> OutputFillNow() { return MeasureOutputFill(audioSink_.get()); }
  // Returns at once; playback starts in the background.
  void Play();
  // Whether the pipeline was built to keep the pitch at other speeds.
  bool KeepsPitch() const { return keepsPitch_; }
  // Whether the pipeline was built to decode the picture.
  bool ShowsVideo() const { return videoBranch_ != nullptr; }
  void SetVideoBounds(VideoBounds bounds);
  // Whether the pipeline was built with sound filters, which alone can take
  // others while playing.
  bool HasSoundFilters() const { return soundFilters_ != nullptr; }
  // Other filters from the next data on; throws mirelda::Error when the
  // description cannot be built, and then the old ones stay.
  void SetSoundFilters(const std::string& description);
  // Why the last SetSoundFilters did not take, once; empty when it did.
  std::string TakeSoundFilterFailure();
  // The playback rate that every later seek sets (1 is normal speed).
  void SetRate(double rate) { rate_ = rate; }
  // Flushing, sample-accurate seek at the rate set, playing on to the end or
  // to `stopNs`. Returns false when the stream refuses it.
  bool Seek(std::int64_t positionNs, std::optional<std::int64_t> stopNs = std::nullopt);
  bool SeekAndWait(std::int64_t positionNs);

  // Reads every message waiting on the bus.
  void Poll();
  // End of stream seen since the last call.
  bool TakeEnded();
  // The first error of the current data flow, handed out once.
  std::optional<std::string> TakeError();
  // Whether that error came from the sound output (a sound server that went
  // away, a device pulled out) rather than from the file.
  bool ErrorCameFromOutput() const { return errorFromOutput_; }
  // When the first error of the current data flow was posted, on GLib's
  // monotonic clock (microseconds); 0 if none was.
  std::int64_t ErrorPostedUs() const { return *errorPostedUs_; }
  // False when no sound server or device could be reached and the output
  // fell back to a silent one.
  bool HasSoundOutput();

 private:
  using PipelinePtr = gsthandles::PipelinePtr;
  enum class Settled { Yes, Failed, Stalled, TimedOut };
  enum class StallCheck { Off, On };

  Playbin(PipelinePtr pipeline, gsthandles::BusPtr bus, gsthandles::ElementPtr audioSink);
  Settled WaitSettled(GstClockTime bound, StallCheck stallCheck);
  std::int64_t StretcherLeadNs(std::int64_t positionNs) const;
  void Handle(GstMessage* message);
  void StartNewFlow();

  static void Abandon(PipelinePtr pipeline);

  PipelinePtr pipeline_;
  gsthandles::BusPtr bus_;
  gsthandles::ElementPtr audioSink_;
  // Target of a seek whose preroll has not finished; the sinks report the
  // old position until then.
  std::optional<std::int64_t> settlingAt_;
  // Where the current data flow began, by the last seek.
  std::int64_t flowStartNs_ = 0;
  double flowRate_ = 1.0;
  bool keepsPitch_ = false;
  GstElement* videoBranch_ = nullptr;  // owned by the pipeline
  GstElement* soundFilters_ = nullptr;  // owned by the pipeline
  double rate_ = 1.0;
  bool ended_ = false;
  bool started_ = false;
  std::optional<std::string> error_;
  bool errorSeen_ = false;
  bool errorFromOutput_ = false;
  ErrorStamp errorPostedUs_ = std::make_shared<std::atomic<std::int64_t>>(0);
};

}  // namespace mirelda
