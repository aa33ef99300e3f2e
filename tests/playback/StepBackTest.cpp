// Play after the user's Stop steps back by the chosen seconds; nothing else
// does. Snapshot fields as in FragmentCycleTest.cpp.
#include "tests/playback/Scenario.h"

namespace mirelda::testing {
namespace {

Action stepBack(int seconds) {
  return [seconds](TransportRig& rig) {
    SoundChoices choices;
    choices.stepBackSeconds = seconds;
    rig.transport.SetSoundChoices(choices);
  };
}

class StepBack : public ::testing::TestWithParam<Scenario> {};

TEST_P(StepBack, OnlyPlayAfterTheUsersStopStepsBack) { RunScenario(GetParam()); }

const Scenario kStopAtTenResumesAtEight{
    "StopAtTenResumesAtEight", 60000, {{Setting::Play, "15"}}, {stepBack(2), playStop, ticks(10)},
    {
        {playStop, "Stop; at 10000 stopped; Play; 1 5 2; speed 0; slider 10000 armed; "
                   "Playing: 10|Cycle: 1|Position: 10 from 60"},
        {playStop, "SetStartPosition(8000),Play; at 8000 playing; Stop; 1 15 2; speed 0; slider 10000 armed; "
                   "Playing: 10|Cycle: 1|Position: 10 from 60"},
        {tick, "; at 9000 playing; Stop; 1 14 2; speed 0; slider 9000 armed; Playing: 1|Cycle: 1|Position: 9 from 60"},
        // A second Stop and Play step back again, from the new stop.
        {seq({playStop, playStop}), "Stop,SetStartPosition(7000),Play; at 7000 playing; Stop; 1 15 2; speed 0; "
                                    "slider 9000 armed; Playing: 1|Cycle: 1|Position: 9 from 60"},
    }};

const Scenario kNeverBeforeTheStart{
    "NeverBeforeTheStart", 60000, {}, {stepBack(5), playStop, tick, playStop},
    {
        {playStop, "SetStartPosition(0),Play; at 0 playing; Stop; 1 5 2; speed 0; slider 1000 armed; "
                   "Playing: 1|Cycle: 1|Position: 1 from 60"},
    }};

// The cycle's replays, pauses and next fragments keep their own positions,
// also right after a Play that stepped back.
const Scenario kTheCyclesJumpsDoNotStepBack{
    "TheCyclesJumpsDoNotStepBack", 60000, {{Setting::Play, "2"}, {Setting::Cycles, "2"}, {Setting::Pause, "1"}},
    {stepBack(3), playStop, ticks(2), playStop, playStop},
    {
        {ticks(2), "; at 2000 playing; Stop; 2 0 1; speed 0; slider 2000 armed; Playing: 2|Cycle: 1|Position: 2 from 60"},
        {tick, "Stop; at 3000 stopped; Stop; 2 0 0; speed 0; slider 3000 armed; Playing: 2|Cycle: 1|Position: 3 from 60"},
        {tick, "Stop,SetStartPosition(1000),Play; at 1000 playing; Stop; 1 2 1; speed 0; slider 1000 armed; "
               "Playing: 0|Cycle: 2|Position: 1 from 60"},
        {ticks(4), "Stop,Stop,SetStartPosition(3000),Play; at 3000 playing; Stop; 2 2 1; speed 0; slider 3000 armed; "
                   "Playing: 0|Cycle: 1|Position: 3 from 60"},
    }};

// The user put the start elsewhere after the Stop: Play starts exactly there.
const Scenario kSliderMovedAfterStop{
    "SliderMovedAfterStop", 60000, {}, {stepBack(2), playStop, ticks(3), playStop},
    {
        {userStep(20000), "Stop,Seek(20000); at 20000 stopped; Play; 1 2 2; speed 0; slider 20000 armed; "
                          "Playing: 3|Cycle: 1|Position: 3 from 60"},
        {playStop, "Play; at 20000 playing; Stop; 1 5 2; speed 0; slider 20000 armed; "
                   "Playing: 3|Cycle: 1|Position: 3 from 60"},
    }};

const Scenario kRewindAfterStop{
    "RewindAfterStop", 60000, {}, {stepBack(2), playStop, ticks(3), playStop, rewind},
    {
        {playStop, "Play; at 0 playing; Stop; 1 5 2; speed 0; slider 0 armed; Playing: 3|Cycle: 1|Position: 3 from 60"},
    }};

// Stopped in the cycle's pause, the sound resumes before the fragment's end.
const Scenario kStopInThePause{
    "StopInThePause", 60000, {}, {stepBack(4), playStop, ticks(6)},
    {
        {playStop, "Stop; at 6000 stopped; Play; 1 0 1; speed 0; slider 6000 armed; "
                   "Playing: 5|Cycle: 1|Position: 6 from 60"},
        {playStop, "SetStartPosition(2000),Play; at 2000 playing; Stop; 1 5 2; speed 0; slider 6000 armed; "
                   "Playing: 5|Cycle: 1|Position: 6 from 60"},
    }};

const Scenario kNoStepBackChosen{
    "NoStepBackChosen", 60000, {}, {stepBack(0), playStop, ticks(3), playStop},
    {
        {playStop, "Play; at 3000 playing; Stop; 1 5 2; speed 0; slider 3000 armed; Playing: 3|Cycle: 1|Position: 3 from 60"},
    }};

INSTANTIATE_TEST_SUITE_P(Sound, StepBack,
                         ::testing::Values(kStopAtTenResumesAtEight, kNeverBeforeTheStart, kTheCyclesJumpsDoNotStepBack,
                                           kSliderMovedAfterStop, kRewindAfterStop, kStopInThePause, kNoStepBackChosen),
                         ScenarioName);

// A timestamp taken while stopped records where Play will start.
TEST(StepBack, ATimestampWhileStoppedIsWherePlayWillStart) {
  TransportRig rig;
  rig.Open("a.wav", 60000);
  SoundChoices choices;
  choices.stepBackSeconds = 2;
  rig.transport.SetSoundChoices(choices);
  rig.transport.PlayStop();
  for (int i = 0; i < 3; ++i) rig.Tick();
  rig.transport.PlayStop();
  EXPECT_EQ(rig.transport.CurrentPosition(), 1000);
  rig.transport.PlayStop();
  EXPECT_EQ(rig.player.Position(), 1000);
}

// The player gets every sound choice; numbers out of range are brought in.
TEST(SoundChoices, GoToThePlayerWithinTheirRanges) {
  TransportRig rig;
  SoundChoices choices;
  choices.louderDb = 35;
  choices.evenOut = true;
  choices.noise = NoiseReduction::Strong;
  choices.channels = ChannelChoice::Right;
  choices.stepBackSeconds = -1;
  rig.transport.SetSoundChoices(choices);
  EXPECT_EQ(rig.player.TakeLog(), "SetSoundChoices");
  SoundChoices expected = choices;
  expected.louderDb = 20;
  expected.stepBackSeconds = 0;
  EXPECT_EQ(rig.player.SoundChoicesSet(), expected);
  EXPECT_EQ(rig.transport.Sound(), expected);
}

}  // namespace
}  // namespace mirelda::testing
