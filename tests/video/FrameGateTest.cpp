// The gate between the player's threads and the window: once the window is
// taken away, no frame reaches it, not even one already on its way.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

#include "player/FrameGate.h"

namespace mirelda {
namespace {

using namespace std::chrono_literals;

// A window that takes its time over a frame, and counts what reaches it.
class SlowWindow final : public VideoFrameSink {
 public:
  void ShowFrame(VideoFrame) override {
    taking = true;
    std::this_thread::sleep_for(100ms);
    ++frames;
    taking = false;
  }
  void ShowNoPicture() override {}
  std::atomic<bool> taking{false};
  std::atomic<int> frames{0};
};

TEST(FrameGateTest, AFrameOnItsWayIsHandedOverBeforeTheTargetGoes) {
  FrameGate gate;
  SlowWindow window;
  gate.SetTarget(&window);
  std::thread player([&] { gate.ShowFrame({}); });
  while (!window.taking) std::this_thread::yield();

  gate.SetTarget(nullptr);
  EXPECT_EQ(window.frames, 1) << "SetTarget returned while the window was still taking a frame";
  gate.ShowFrame({});
  player.join();
  EXPECT_EQ(window.frames, 1) << "a frame reached the window after it went";
}

}  // namespace
}  // namespace mirelda
