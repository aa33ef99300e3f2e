#pragma once

#include <atomic>
#include <mutex>

#include "playback/VideoOutput.h"

namespace mirelda {

// Stands between the pipelines and the window: the pipelines keep one sink
// for the player's whole life, and the gate can hold their frames back. A
// sound built again where it stands prerolls at its start first, a picture
// that must not flash up in the window before the sound is sought back.
class FrameGate final : public VideoFrameSink {
 public:
  // Once it returns, no frame reaches the old target: a frame being handed
  // over is waited for. So the old window may go right after.
  void SetTarget(VideoFrameSink* target) {
    const std::lock_guard lock(handing_);
    target_ = target;
  }

  void ShowFrame(VideoFrame frame) override {
    const std::lock_guard lock(handing_);
    if (target_ && !shut_) target_->ShowFrame(std::move(frame));
  }
  void ShowNoPicture() override {
    const std::lock_guard lock(handing_);
    if (target_) target_->ShowNoPicture();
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
  // Held while a frame is handed over, and while the target changes. The
  // targets take a frame in a moment and never call back here.
  std::mutex handing_;
  VideoFrameSink* target_ = nullptr;
  std::atomic<bool> shut_{false};
};

}  // namespace mirelda
