// Skip, Back, Rewind, Forward, Backward and the slider. Snapshot fields as in
// FragmentCycleTest.cpp.
#include "common/Error.h"
#include "tests/playback/Scenario.h"

namespace mirelda::testing {
namespace {

// Sends commands to a transport that is playing, stopped or in its pause, and checks where the
// sound goes on and what becomes of the counters and the seek level. While playing, Skip and Back
// stop the sound, set a new start and play a full fragment from there; a slider drag seeks instead
// and leaves the sound stopped. Skip, Back, Rewind and Play/Stop set the seek level to 0, a drag
// does not. None of these commands redraws the panels, so they show the last tick's values until
// the next one.
class Navigation : public ::testing::TestWithParam<Scenario> {};

TEST_P(Navigation, MovesThroughTheSound) { RunScenario(GetParam()); }

// While stopped, Skip and Back leave the position and the counters as they are but still clear the
// seek level. Each step sets a level first, since a speed of 0 would otherwise show nothing.
const Scenario kSkipAndBackWhileStopped{
    "SkipAndBackWhileStopped", 60000, {}, {playStop, tick, playStop},
    {
        {seq({forward, skip}),
         "; at 1000 stopped; Play; 1 4 2; speed 0; slider 1000 armed; Playing: 1|Cycle: 1|Position: 1 from 60"},
        {seq({backward, back}),
         "; at 1000 stopped; Play; 1 4 2; speed 0; slider 1000 armed; Playing: 1|Cycle: 1|Position: 1 from 60"},
    }};

// Skip goes to the position plus PlayLeft seconds: 2000 + 3 * 1000 = 5000. Neither the pause nor
// Shift back plays a part.
const Scenario kSkipToTheFragmentsEnd{
    "SkipToTheFragmentsEnd", 60000, {}, {playStop, ticks(2), forward},
    {
        {skip, "Stop,SetStartPosition(5000),Play; at 5000 playing; Stop; 1 5 2; speed 0; slider 5000 armed; "
               "Playing: 2|Cycle: 1|Position: 2 from 60"},
        {tick, "; at 6000 playing; Stop; 1 4 2; speed 0; slider 6000 armed; Playing: 1|Cycle: 1|Position: 6 from 60"},
    }};

// The target 1000 + 4 * 1000 = 5000 is cut to the length, 4000. The player cannot play from there,
// yet the caption stays Stop and the counters are full until the next tick finds the end and
// clears them.
const Scenario kSkipNearTheEnd{
    "SkipNearTheEnd", 4000, {}, {playStop, tick},
    {
        {skip, "Stop,SetStartPosition(4000),Play; at 4000 stopped; Stop; 1 5 2; speed 0; slider 4000 armed; "
               "Playing: 1|Cycle: 1|Position: 1 from 4"},
        {tick, "Stop,SetStartPosition(4000); at 4000 stopped; Play; 0 0 0; speed 0; slider 4000 unarmed; "
               "Playing: 5|Cycle: 2|Position: 4 from 4"},
    }};

// Back goes two Play lengths before the fragment's end: 2000 + 3000 - 10000 = -5000, raised to 0.
const Scenario kBackInTheFirstFragment{
    "BackInTheFirstFragment", 60000, {}, {playStop, ticks(2), backward},
    {
        {back, "Stop,SetStartPosition(0),Play; at 0 playing; Stop; 1 5 2; speed 0; slider 0 armed; "
               "Playing: 2|Cycle: 1|Position: 2 from 60"},
    }};

// Play 5 and 3 seconds of the fragment left: 3 forward, 10 back.
const Scenario kBackToThePreviousFragment{
    "BackToThePreviousFragment", 60000, {}, {playStop, userStep(20000), playStop, ticks(2)},
    {
        {back, "Stop,SetStartPosition(15000),Play; at 15000 playing; Stop; 1 5 2; speed 0; slider 15000 armed; "
               "Playing: 2|Cycle: 1|Position: 22 from 60"},
    }};

// Rewind does not seek: panel 2 keeps the old position until Play.
const Scenario kRewindWhilePlaying{
    "RewindWhilePlaying", 60000, {}, {playStop, ticks(2), forward},
    {
        {rewind, "Stop,SetStartPosition(0); at 2000 stopped; Play; 1 5 2; speed 0; slider 0 armed; "
                 "Playing: 2|Cycle: 1|Position: 2 from 60"},
        {tick, "; at 2000 stopped; Play; 1 5 2; speed 0; slider 0 armed; Playing: 0|Cycle: 1|Position: 2 from 60"},
        {playStop, "Play; at 0 playing; Stop; 1 5 2; speed 0; slider 0 armed; Playing: 0|Cycle: 1|Position: 2 from 60"},
        {tick, "; at 1000 playing; Stop; 1 4 2; speed 0; slider 1000 armed; Playing: 1|Cycle: 1|Position: 1 from 60"},
    }};

// A level stops at 3 either way, so the fourth Forward changes nothing. A command against the
// current direction goes straight to level 1 of its own: from 3 to -1, not to 2. No step has a
// tick, so nothing is sent until Play/Stop.
const Scenario kSeekLevels{
    "SeekLevels", 60000, {}, {playStop},
    {
        {seq({forward, forward, forward, forward}), "; at 0 playing; Stop; 1 5 2; speed 3; slider 0 armed; ||"},
        {backward, "; at 0 playing; Stop; 1 5 2; speed -1; slider 0 armed; ||"},
        {seq({backward, backward, backward}), "; at 0 playing; Stop; 1 5 2; speed -3; slider 0 armed; ||"},
        {forward, "; at 0 playing; Stop; 1 5 2; speed 1; slider 0 armed; ||"},
        {playStop, "Stop; at 0 stopped; Play; 1 5 2; speed 0; slider 0 armed; ||"},
    }};

// The level can be set while stopped, but the tick then sends nothing. Play clears it, so playback
// begins with an ordinary fragment. Before the first Play the counters are 0, hence Playing: 5 - 0
// and Cycle: 1 - 0 + 1 = 2.
const Scenario kForwardWhileStopped{
    "ForwardWhileStopped", 60000, {}, {},
    {
        {seq({forward, tick}),
         "; at 0 stopped; Play; 0 0 0; speed 1; slider 0 armed; Playing: 5|Cycle: 2|Position: 0 from 60"},
        {playStop, "Play; at 0 playing; Stop; 1 5 2; speed 0; slider 0 armed; Playing: 5|Cycle: 2|Position: 0 from 60"},
        {tick, "; at 1000 playing; Stop; 1 4 2; speed 0; slider 1000 armed; Playing: 1|Cycle: 1|Position: 1 from 60"},
    }};

// In the pause the program moves the slider to where it is: no notification
// comes, so the user's next step is taken for the program's echo.
const Scenario kUserStepAfterAnUnchangedMove{
    "UserStepAfterAnUnchangedMove", 60000, {}, {playStop, ticks(7)},
    {
        {userStep(3000),
         "; at 6000 stopped; Stop; 1 0 0; speed 0; slider 3000 armed; Playing: 5|Cycle: 1|Position: 6 from 60"},
        {tick, "Stop,SetStartPosition(5000),Play; at 5000 playing; Stop; 1 5 2; speed 0; slider 5000 armed; "
               "Playing: 0|Cycle: 1|Position: 5 from 60"},
        {userStep(7000), "Stop,Seek(7000); at 7000 stopped; Play; 1 5 2; speed 0; slider 7000 armed; "
                         "Playing: 0|Cycle: 1|Position: 5 from 60"},
    }};

// A drag stops playback at its first step and leaves the seek level alone.
const Scenario kDragWhilePlaying{
    "DragWhilePlaying", 60000, {}, {playStop, tick, forward},
    {
        {userStep(10000), "Stop,Seek(10000); at 10000 stopped; Play; 1 4 2; speed 1; slider 10000 armed; "
                          "Playing: 1|Cycle: 1|Position: 1 from 60"},
        {userStep(12000), "Stop,Seek(12000); at 12000 stopped; Play; 1 4 2; speed 1; slider 12000 armed; "
                          "Playing: 1|Cycle: 1|Position: 1 from 60"},
        {playStop, "Play; at 12000 playing; Stop; 1 5 2; speed 0; slider 12000 armed; "
                   "Playing: 1|Cycle: 1|Position: 1 from 60"},
    }};

INSTANTIATE_TEST_SUITE_P(Commands, Navigation,
                         ::testing::Values(kSkipAndBackWhileStopped, kSkipToTheFragmentsEnd, kSkipNearTheEnd,
                                           kBackInTheFirstFragment, kBackToThePreviousFragment, kRewindWhilePlaying,
                                           kSeekLevels, kForwardWhileStopped, kUserStepAfterAnUnchangedMove,
                                           kDragWhilePlaying),
                         ScenarioName);

// The failing Stop ends the handler before the playing state is touched.
TEST(Slider, UserMoveWithoutASoundFailsAndKeepsTheCaption) {
  TransportRig rig;
  // With no sound to play, the playing state and its caption are set by hand, so that a change to
  // either would show.
  rig.transport.State().Playing = true;
  rig.view.ShowPlaying(true);
  try {
    rig.view.UserStep(4);
    // Without this line a move that throws nothing would skip the catch block and its check.
    FAIL() << "no error";
  } catch (const Error& error) {
    EXPECT_STREQ(error.what(), kNoDeviceOpen);
  }
  // Stop was tried and no Seek followed. The slider is at 4 because the user had moved it before
  // the handler ran.
  EXPECT_EQ(rig.Snapshot(), "Stop; at 0 stopped; Stop; 0 0 0; speed 0; slider 4 armed; ||");
  EXPECT_TRUE(rig.transport.State().Playing);
}

}  // namespace
}  // namespace mirelda::testing
