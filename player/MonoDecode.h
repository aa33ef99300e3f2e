#pragma once

#include <gst/app/gstappsink.h>
#include <gst/audio/audio.h>
#include <gst/gst.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "player/GstHandles.h"
#include "player/MonoDownmix.h"

namespace mirelda {

// Takes the sound a MonoDecode delivers, on GStreamer's streaming thread.
class MonoSink {
 public:
  virtual ~MonoSink() = default;
  // A block of mono samples at `rate`; `firstIndex` is where its first
  // sample lies on the recording's time line, in samples at that rate, or
  // -1 when the block has no time stamp and follows on. Returns false to
  // stop the decode; what it throws fails the decode.
  virtual bool Take(int rate, std::int64_t firstIndex, std::span<const float> samples) = 0;
};

// Decodes one sound file from its start to its end, as fast as the machine
// allows, into mono samples at a rate that keeps the voice band: sound for
// analysis, not for listening. A video file gives its sound track. The
// work is done on the pipeline's own streaming threads, which run at low
// priority, so playback goes on undisturbed; handing each block over to
// another thread would cost more than the analysis itself.
class MonoDecode {
 public:
  // Starts decoding into `sink`, which must outlive this object. Throws
  // mirelda::Error when GStreamer or one of its elements is missing.
  MonoDecode(const std::string& path, MonoSink& sink);
  // Stops the decode; returns once its threads have let go of the sink.
  ~MonoDecode();
  MonoDecode(const MonoDecode&) = delete;
  MonoDecode& operator=(const MonoDecode&) = delete;

  enum class State {
    Running,
    Ended,   // the whole file went to the sink
    Failed,  // the file cannot be decoded further, or the sink said stop
  };
  // Waits at most `bound` for the decode to end.
  State Wait(std::chrono::milliseconds bound);

 private:
  static GstFlowReturn OnSample(GstAppSink* appSink, gpointer self);
  static void OnEnd(GstAppSink* appSink, gpointer self);
  GstFlowReturn TakeSample(GstSample* sample);
  bool Deliver(GstSample* sample, GstBuffer* buffer, const GstMapInfo& map);
  bool TakeFormat(GstCaps* caps);
  void Settle(State state);
  bool ErrorPosted();
  bool Stalled();

  MonoSink& sink_;
  gsthandles::PipelinePtr pipeline_;
  gsthandles::BusPtr bus_;
  bool errorPosted_ = false;

  // Written by the streaming thread.
  gsthandles::CapsPtr caps_;  // of the last sample, which format_ describes
  GstAudioInfo format_{};
  std::optional<MonoDownmix> downmix_;
  std::vector<float> mono_;
  std::atomic<std::int64_t> lastProgressUs_{0};
  std::mutex mutex_;
  std::condition_variable settled_;
  State state_ = State::Running;
};

}  // namespace mirelda
