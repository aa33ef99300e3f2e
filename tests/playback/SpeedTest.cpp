// The fragment cycle at any speed: the settings speak of the recording, the
// pause of the user's own time.
#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "playback/Speed.h"
#include "tests/support/TransportRig.h"

namespace mirelda::testing {
namespace {

struct CycleRun {
  std::vector<std::string> snapshots;  // without the player's log
  std::vector<std::int32_t> wallMs;    // the wait before each tick
  std::vector<bool> soundingBefore;    // whether the sound played during that wait
};

// Two plays of a 3-second fragment with a 2-second pause after each, then
// the next fragment, ticked through at the given speed.
CycleRun PlayCycles(int speed) {
  TransportRig rig;
  rig.view.SetSetting(Setting::Play, "3");
  rig.view.SetSetting(Setting::Cycles, "2");
  rig.view.SetSetting(Setting::ShiftBack, "1");
  rig.view.SetSetting(Setting::Pause, "2");
  rig.Open("a.wav", 60000);
  rig.transport.SetSpeed(speed);
  rig.transport.PlayStop();
  CycleRun run;
  for (int tick = 0; tick < 16; ++tick) {
    run.soundingBefore.push_back(rig.player.IsPlaying());
    run.wallMs.push_back(rig.transport.NextTickMs());
    rig.Tick();
    const std::string snapshot = rig.Snapshot();
    run.snapshots.push_back(snapshot.substr(snapshot.find(';')));
  }
  return run;
}

TEST(Speed, FragmentsCoverTheSameRecordingAtEverySpeedAndPausesTakeWallSeconds) {
  const CycleRun normal = PlayCycles(kNormalSpeed);
  for (const int speed : {50, 80, 100, 150, 200}) {
    SCOPED_TRACE("speed " + std::to_string(speed));
    const CycleRun run = PlayCycles(speed);
    EXPECT_EQ(run.snapshots, normal.snapshots);
    for (std::size_t tick = 0; tick < run.wallMs.size(); ++tick) {
      SCOPED_TRACE("tick " + std::to_string(tick + 1));
      EXPECT_EQ(run.wallMs[tick], run.soundingBefore[tick] ? (100000 + speed - 1) / speed : 1000);
    }
  }
  // The run did pass through pauses and replays.
  EXPECT_NE(std::count(normal.soundingBefore.begin(), normal.soundingBefore.end(), false), 0);
}

TEST(Speed, StepsStayWithinTheRangeAndShowOnlyWhenNotNormal) {
  TransportRig rig;
  rig.Open("a.wav", 60000);
  rig.player.TakeLog();
  struct Case {
    int (*change)(int);
    int expected;
    const char* panel;
  };
  const Case cases[] = {
      {SlowerSpeed, 90, "Speed: 90%"}, {FasterSpeed, 100, ""}, {FasterSpeed, 110, "Speed: 110%"},
  };
  for (const Case& c : cases) {
    rig.transport.SetSpeed(c.change(rig.transport.Speed()));
    EXPECT_EQ(rig.transport.Speed(), c.expected);
    EXPECT_EQ(rig.view.SpeedPanel(), c.panel);
  }
  EXPECT_EQ(rig.player.TakeLog(), "SetSpeed(90),SetSpeed(100),SetSpeed(110)");
  for (int press = 0; press < 20; ++press) rig.transport.SetSpeed(SlowerSpeed(rig.transport.Speed()));
  EXPECT_EQ(rig.transport.Speed(), kSlowestSpeed);
  for (int press = 0; press < 20; ++press) rig.transport.SetSpeed(FasterSpeed(rig.transport.Speed()));
  EXPECT_EQ(rig.transport.Speed(), kFastestSpeed);
  EXPECT_EQ(rig.view.SpeedPanel(), "Speed: 200%");
}

TEST(Speed, FastSeekKeepsItsStepsPerSecondOfWallTime) {
  TransportRig rig;
  rig.Open("a.wav", 600000);
  rig.transport.SetSpeed(50);
  rig.transport.PlayStop();
  rig.transport.Forward();
  EXPECT_EQ(rig.transport.NextTickMs(), 1000);
  rig.Tick();
  // A 5-second step, and half a second of the recording played in the second.
  EXPECT_EQ(rig.player.Position(), 5500);
}

}  // namespace
}  // namespace mirelda::testing
