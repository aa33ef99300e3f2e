#pragma once

#include <gst/gst.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "player/GstHandles.h"

namespace mirelda {

// One prerolled playbin for one sound file, sound only. Everything runs on
// the caller's thread: the bus is read inside these calls, never by a GLib
// main loop, because the window may run without one. Positions are
// nanoseconds of stream time.
class Playbin {
 public:
  // Builds the pipeline for the file and returns once it is prerolled.
  // Throws mirelda::Error with GStreamer's first error message.
  static std::unique_ptr<Playbin> Open(const std::string& fileName);
  ~Playbin();
  Playbin(const Playbin&) = delete;
  Playbin& operator=(const Playbin&) = delete;

  std::optional<std::int64_t> DurationNs();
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
  // Returns at once; playback starts in the background.
  void Play();
  // Flushing, sample-accurate seek. Returns false when the stream refuses it.
  bool Seek(std::int64_t positionNs);
  bool SeekAndWait(std::int64_t positionNs);

  // Reads every message waiting on the bus.
  void Poll();
  // End of stream seen since the last call.
  bool TakeEnded();
  // The first error of the current data flow, handed out once.
  std::optional<std::string> TakeError();

 private:
  struct PipelineShutdown {
    void operator()(GstElement* pipeline) const;
  };
  using PipelinePtr = std::unique_ptr<GstElement, PipelineShutdown>;
  enum class Settled { Yes, Failed, Stalled, TimedOut };
  enum class StallCheck { Off, On };

  Playbin(PipelinePtr pipeline, gsthandles::BusPtr bus);
  Settled WaitSettled(GstClockTime bound, StallCheck stallCheck);
  void Handle(GstMessage* message);
  void StartNewFlow();
  static void Abandon(PipelinePtr pipeline);

  PipelinePtr pipeline_;
  gsthandles::BusPtr bus_;
  // Target of a seek whose preroll has not finished; the sinks report the
  // old position until then.
  std::optional<std::int64_t> settlingAt_;
  bool ended_ = false;
  std::optional<std::string> error_;
  bool errorSeen_ = false;
};

}  // namespace mirelda
