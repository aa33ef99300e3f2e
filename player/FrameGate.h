#pragma once

#include <atomic>

#include "playback/VideoOutput.h"

namespace mirelda {

// Stands between the pipelines and the window: the pipelines keep one sink
// for the player's whole life, and the gate can hold their frames back. A
// sound built again where it stands prerolls at its start first, a picture
// that must not flash up in the window before the sound is sought back.
class FrameGate final : public VideoFrameSink {
 public:
  // Only while no pipeline sends to the gate, or before the old window goes
  // and after the pipelines that sent to it are gone.
  void SetTarget(VideoFrameSink* target) { target_ = target; }

  void ShowFrame(VideoFrame frame) override {
    if (VideoFrameSink* target = target_; target && !shut_) target->ShowFrame(std::move(frame));
  }
  void ShowNoPicture() override {
    if (VideoFrameSink* target = target_) target->ShowNoPicture();
  }

  // Holds the frames back for as long as it lives.
  class Shut {
   public:
    explicit Shut(FrameGate& gate) : gate_(gate) { gate_.shut_ = true; }
    ~Shut() { gate_.shut_ = false; }
    Shut(const Shut&) = delete;
    Shut& operator=(const Shut&) = delete;

   private:
    FrameGate& gate_;
  };

 private:
  std::atomic<VideoFrameSink*> target_{nullptr};
  std::atomic<bool> shut_{false};
};

}  // namespace mirelda
