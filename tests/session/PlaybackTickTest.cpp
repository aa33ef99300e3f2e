// The tick's wait kept in time with the playback logic, on a timer the test
// moves by hand: no window, no event loop.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "session/PlaybackTick.h"
#include "tests/support/TransportRig.h"

namespace mirelda::testing {
namespace {

// Keeps what the tick asked of it; the test says how much of the wait under
// way is left.
class ManualTickTimer final : public TickTimer {
 public:
  bool IsActive() const override { return true; }
  int Interval() const override { return interval; }
  int Remaining() const override { return remaining; }
  void SetInterval(int ms) override {
    interval = ms;
    Log("every " + std::to_string(ms));
  }
  void Restart(int ms) override {
    interval = remaining = ms;
    Log("restart " + std::to_string(ms));
  }
  std::string TakeLog() { return std::exchange(log_, std::string()); }

  int interval = 1000;
  int remaining = 1000;

 private:
  void Log(const std::string& what) { log_ += log_.empty() ? what : ", " + what; }
  std::string log_;
};

// Public, as the steps below act on it from outside.
class PlaybackTickTest : public ::testing::Test {
 public:
  void SetUp() override {
    rig_.view.SetSetting(Setting::Play, "3");
    rig_.view.SetSetting(Setting::Cycles, "1");
    rig_.view.SetSetting(Setting::ShiftBack, "0");
    rig_.view.SetSetting(Setting::Pause, "2");
    rig_.Open("a.wav", 60000);
  }

  // As the window runs a command: its work, then the tick follows it.
  void Command(const std::function<void()>& work) {
    work();
    tick_.Follow();
  }
  // The wait ends: the player's time passes as the logic asked, then the tick.
  void TimerFires() {
    rig_.player.Advance(timer_.interval);
    tick_.Tick();
    tick_.Follow();
  }

  TransportRig rig_;
  ManualTickTimer timer_;
  PlaybackTick tick_{rig_.transport, timer_};
};

struct Step {
  const char* what;
  std::function<void(PlaybackTickTest&)> act;
  const char* timer;  // what the tick asked of the timer
  int interval;
};

// At normal speed the timer is never touched; at 80 % a second of the
// recording is 1250 ms and the pause's seconds are the user's own; a speed
// changed in the middle of a wait rescales what is left of it, and the next
// tick puts the interval right; a fragment placed at pauses starts the wait
// afresh, so that its ticks count from its start.
TEST_F(PlaybackTickTest, TheWaitFollowsWhatTheLogicAsksAndASpeedChangeRescalesTheWaitUnderWay) {
  const std::vector<Step> steps = {
      {"play at normal speed", [](auto& t) { t.Command([&] { t.rig_.transport.PlayStop(); }); }, "", 1000},
      {"tick", [](auto& t) { t.TimerFires(); }, "", 1000},
      {"600 ms into the wait, 80 %", [](auto& t) {
         t.timer_.remaining = 400;
         t.Command([&] { t.tick_.ChangeSpeed(80); });
       }, "restart 500", 500},
      {"a command meanwhile leaves it", [](auto& t) { t.Command([] {}); }, "", 500},
      {"the tick puts it right", [](auto& t) { t.TimerFires(); }, "every 1250", 1250},
      {"tick while playing", [](auto& t) { t.TimerFires(); }, "", 1250},
      {"the pause takes wall seconds", [](auto& t) { t.TimerFires(); }, "every 1000", 1000},
      {"stop", [](auto& t) { t.Command([&] { t.rig_.transport.PlayStop(); }); }, "", 1000},
      {"a speed change while stopped", [](auto& t) { t.Command([&] { t.tick_.ChangeSpeed(100); }); }, "", 1000},
      {"play a fragment placed at pauses", [](auto& t) {
         t.rig_.transport.SetFragmentsAtPauses(true);
         t.Command([&] { t.tick_.ChangeSpeed(80); });
         t.Command([&] { t.rig_.transport.PlayStop(); });
       }, "restart 1250", 1250},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.act(*this);
    EXPECT_EQ(timer_.TakeLog(), step.timer);
    EXPECT_EQ(timer_.interval, step.interval);
  }
}

}  // namespace
}  // namespace mirelda::testing
