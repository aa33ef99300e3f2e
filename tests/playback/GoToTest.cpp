// Going to a time, and the time a timestamp takes. Snapshot fields as in
// FragmentCycleTest.cpp.
#include "common/Error.h"
#include "tests/playback/Scenario.h"

namespace mirelda::testing {
namespace {

Action goTo(std::int64_t position) {
  return [position](TransportRig& rig) { rig.transport.GoTo(position); };
}

class GoTo : public ::testing::TestWithParam<Scenario> {};

TEST_P(GoTo, StartsAFreshFragmentThere) { RunScenario(GetParam()); }

const Scenario kWhilePlaying{
    "WhilePlaying", 60000, {}, {playStop, ticks(2)},
    {
        {goTo(30000), "Stop,SetStartPosition(30000),Play; at 30000 playing; Stop; 1 5 2; speed 0; slider 30000 armed; "
                      "Playing: 0|Cycle: 1|Position: 30 from 60"},
        {tick, "; at 31000 playing; Stop; 1 4 2; speed 0; slider 31000 armed; Playing: 1|Cycle: 1|Position: 31 from 60"},
    }};

const Scenario kWhileStopped{
    "WhileStopped", 60000, {{Setting::Cycles, "2"}}, {},
    {
        {goTo(12345), "Stop,SetStartPosition(12345),Play; at 12345 playing; Stop; 2 5 2; speed 0; slider 12345 armed; "
                      "Playing: 0|Cycle: 1|Position: 12 from 60"},
    }};

// In the pause after a fragment, and while seeking fast: both end.
const Scenario kFromThePauseAndFromFastSeek{
    "FromThePauseAndFromFastSeek", 60000, {}, {playStop, ticks(6)},
    {
        {goTo(10000), "Stop,SetStartPosition(10000),Play; at 10000 playing; Stop; 1 5 2; speed 0; slider 10000 armed; "
                      "Playing: 0|Cycle: 1|Position: 10 from 60"},
        {seq({forward, forward, goTo(40000)}),
         "Stop,SetStartPosition(40000),Play; at 40000 playing; Stop; 1 5 2; speed 0; slider 40000 armed; "
         "Playing: 0|Cycle: 1|Position: 40 from 60"},
    }};

// A time before the start or past the end goes to the start or the end;
// from the end, the next tick stops as at any end of the sound.
const Scenario kOutsideTheSound{
    "OutsideTheSound", 60000, {}, {playStop, ticks(2)},
    {
        {goTo(-5000), "Stop,SetStartPosition(0),Play; at 0 playing; Stop; 1 5 2; speed 0; slider 0 armed; "
                      "Playing: 0|Cycle: 1|Position: 0 from 60"},
        {goTo(std::int64_t{1} << 40), "Stop,SetStartPosition(60000),Play; at 60000 stopped; Stop; 1 5 2; speed 0; "
                                      "slider 60000 armed; Playing: 0|Cycle: 1|Position: 60 from 60"},
        {tick, "Stop,SetStartPosition(60000); at 60000 stopped; Play; 0 0 0; speed 0; slider 60000 unarmed; "
               "Playing: 5|Cycle: 2|Position: 60 from 60"},
    }};

const Scenario kWithoutASound{
    "WithoutASound", 0, {}, {},
    {
        {goTo(5000), "; at 0 stopped; Play; 0 0 0; speed 0; slider 0 armed; ||"},
    }};

INSTANTIATE_TEST_SUITE_P(Commands, GoTo,
                         ::testing::Values(kWhilePlaying, kWhileStopped, kFromThePauseAndFromFastSeek,
                                           kOutsideTheSound, kWithoutASound),
                         ScenarioName);

TEST(GoToOutputLoss, SaysPlayOverTheSilenceAndReports) {
  TransportRig rig;
  rig.Open("a.wav", 60000);
  rig.player.LoseOutputAt("Play");
  EXPECT_THROW(rig.transport.GoTo(5000), OutputLost);
  EXPECT_EQ(rig.view.PlayCaption(), kCaptionPlay);
}

struct PositionCase {
  const char* name;
  std::int32_t soundMs;
  std::vector<Action> setup;
  std::optional<std::int32_t> expected;
};

// While stopped the time is where Play starts, which the player alone
// does not tell: after Rewind it is 0 wherever playback stopped, after a
// drag following Open it is still 0, from the very end it is 0 again.
TEST(CurrentPosition, IsWhereTheSoundIsOrWherePlayWillStart) {
  const Action stopAtTheEnd = [](TransportRig& rig) { rig.player.Advance(10000); };
  const PositionCase cases[] = {
      {"NoSound", 0, {}, std::nullopt},
      {"JustOpened", 60000, {}, 0},
      {"Playing", 60000, {playStop, ticks(2)}, 2000},
      {"InThePause", 60000, {playStop, ticks(7)}, 6000},
      {"Stopped", 60000, {playStop, ticks(2), playStop}, 2000},
      {"Rewound", 60000, {playStop, ticks(2), rewind}, 0},
      {"DraggedAfterPlaying", 60000, {playStop, tick, playStop, userStep(10000)}, 10000},
      {"DraggedAfterOpening", 60000, {userStep(10000)}, 0},
      {"AfterTheEnd", 4000, {playStop, ticks(5)}, 4000},
      {"StoppedAtTheVeryEnd", 4000, {playStop, stopAtTheEnd, playStop}, 0},
  };
  for (const PositionCase& c : cases) {
    SCOPED_TRACE(c.name);
    TransportRig rig;
    if (c.soundMs > 0) rig.Open("a.wav", c.soundMs);
    for (const Action& act : c.setup) act(rig);
    const std::optional<std::int32_t> position = rig.transport.CurrentPosition();
    EXPECT_EQ(position, c.expected);
    if (position && rig.view.PlayCaption() == kCaptionPlay) {
      rig.transport.PlayStop();
      EXPECT_EQ(rig.player.Position(), *position) << "Play started elsewhere";
    }
  }
}

}  // namespace
}  // namespace mirelda::testing
