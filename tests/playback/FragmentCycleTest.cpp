// The once-a-second tick, checked tick by tick. Snapshot fields:
// commands; device position and state; caption; CyclesLeft PlayLeft PauseLeft;
// speed; slider and whether SliderFollows is set; panels 0|1|2.
#include "tests/playback/Scenario.h"

namespace mirelda::testing {
namespace {

// Drives the playback transport through scripted ticks and user commands and pairs each step with
// the snapshot expected after it. A Scenario gives the sound's length, the settings that differ
// from the defaults, setup actions and then the steps. Each step goes on from the state the one
// before left, so their order matters. Within a fragment PlayLeft counts down first, then
// PauseLeft; CyclesLeft drops at a replay, and after the last cycle all three are filled again and
// playback moves on by the Shift back rule. The other tables cover fast seek, a stopped player,
// the end of the sound and no sound.
class FragmentCycle : public ::testing::TestWithParam<Scenario> {};

// The scenario holds all the expectations, so a new case needs only a new table. The commands in a
// snapshot are those sent since the snapshot before; an empty first field therefore means that the
// step told the player nothing, which is as much a requirement as a listed command.
TEST_P(FragmentCycle, RunsTickByTick) { RunScenario(GetParam()); }

// The numbers follow from Play 5, Cycles 1, Pause 2 and Shift back 1. The clock moves on a second
// before the tick acts, and only the tick that finds PlayLeft at 0 stops the sound, so Play 5 is
// heard for 6 seconds. That same tick takes the first second of the pause (PauseLeft 2 to 1). The
// next fragment starts at 6000 - 1000 = 5000. Panel 0 shows Play minus PlayLeft: 5 - 4 = 1 after
// the first tick. The second pause tick moves the slider to 6000, where it already is, and this
// leaves SliderFollows unset.
const Scenario kDefaultsFromTheStart{
    "DefaultsFromTheStart", 60000, {}, {},
    {
        {playStop, "Play; at 0 playing; Stop; 1 5 2; speed 0; slider 0 armed; ||"},
        {tick, "; at 1000 playing; Stop; 1 4 2; speed 0; slider 1000 armed; Playing: 1|Cycle: 1|Position: 1 from 60"},
        {tick, "; at 2000 playing; Stop; 1 3 2; speed 0; slider 2000 armed; Playing: 2|Cycle: 1|Position: 2 from 60"},
        {tick, "; at 3000 playing; Stop; 1 2 2; speed 0; slider 3000 armed; Playing: 3|Cycle: 1|Position: 3 from 60"},
        {tick, "; at 4000 playing; Stop; 1 1 2; speed 0; slider 4000 armed; Playing: 4|Cycle: 1|Position: 4 from 60"},
        {tick, "; at 5000 playing; Stop; 1 0 2; speed 0; slider 5000 armed; Playing: 5|Cycle: 1|Position: 5 from 60"},
        // Pause: stopped at every tick of it.
        {tick, "Stop; at 6000 stopped; Stop; 1 0 1; speed 0; slider 6000 armed; Playing: 5|Cycle: 1|Position: 6 from 60"},
        {tick, "Stop; at 6000 stopped; Stop; 1 0 0; speed 0; slider 6000 unarmed; Playing: 5|Cycle: 1|Position: 6 from 60"},
        // One second of overlap with the 6 seconds just played.
        {tick, "Stop,SetStartPosition(5000),Play; at 5000 playing; Stop; 1 5 2; speed 0; slider 5000 armed; "
               "Playing: 0|Cycle: 1|Position: 5 from 60"},
        {tick, "; at 6000 playing; Stop; 1 4 2; speed 0; slider 6000 armed; Playing: 1|Cycle: 1|Position: 6 from 60"},
        {tick, "; at 7000 playing; Stop; 1 3 2; speed 0; slider 7000 armed; Playing: 2|Cycle: 1|Position: 7 from 60"},
        {tick, "; at 8000 playing; Stop; 1 2 2; speed 0; slider 8000 armed; Playing: 3|Cycle: 1|Position: 8 from 60"},
        {tick, "; at 9000 playing; Stop; 1 1 2; speed 0; slider 9000 armed; Playing: 4|Cycle: 1|Position: 9 from 60"},
        {tick, "; at 10000 playing; Stop; 1 0 2; speed 0; slider 10000 armed; Playing: 5|Cycle: 1|Position: 10 from 60"},
        {tick, "Stop; at 11000 stopped; Stop; 1 0 1; speed 0; slider 11000 armed; Playing: 5|Cycle: 1|Position: 11 from 60"},
        {tick, "Stop; at 11000 stopped; Stop; 1 0 0; speed 0; slider 11000 unarmed; Playing: 5|Cycle: 1|Position: 11 from 60"},
        {tick, "Stop,SetStartPosition(10000),Play; at 10000 playing; Stop; 1 5 2; speed 0; slider 10000 armed; "
               "Playing: 0|Cycle: 1|Position: 10 from 60"},
    }};

// Each replay starts a second later than the play before it.
const Scenario kThreeCycles{
    "ThreeCycles", 60000,
    {{Setting::Play, "2"}, {Setting::Cycles, "3"}, {Setting::ShiftBack, "1"}, {Setting::Pause, "0"}}, {},
    {
        {playStop, "Play; at 0 playing; Stop; 3 2 0; speed 0; slider 0 armed; ||"},
        {tick, "; at 1000 playing; Stop; 3 1 0; speed 0; slider 1000 armed; Playing: 1|Cycle: 1|Position: 1 from 60"},
        {tick, "; at 2000 playing; Stop; 3 0 0; speed 0; slider 2000 armed; Playing: 2|Cycle: 1|Position: 2 from 60"},
        {tick, "Stop,SetStartPosition(1000),Play; at 1000 playing; Stop; 2 2 0; speed 0; slider 1000 armed; "
               "Playing: 0|Cycle: 2|Position: 1 from 60"},
        {tick, "; at 2000 playing; Stop; 2 1 0; speed 0; slider 2000 armed; Playing: 1|Cycle: 2|Position: 2 from 60"},
        {tick, "; at 3000 playing; Stop; 2 0 0; speed 0; slider 3000 armed; Playing: 2|Cycle: 2|Position: 3 from 60"},
        {tick, "Stop,SetStartPosition(2000),Play; at 2000 playing; Stop; 1 2 0; speed 0; slider 2000 armed; "
               "Playing: 0|Cycle: 3|Position: 2 from 60"},
        {tick, "; at 3000 playing; Stop; 1 1 0; speed 0; slider 3000 armed; Playing: 1|Cycle: 3|Position: 3 from 60"},
        {tick, "; at 4000 playing; Stop; 1 0 0; speed 0; slider 4000 armed; Playing: 2|Cycle: 3|Position: 4 from 60"},
        // After the last cycle only Shift back; the slider is already there.
        {tick, "Stop,SetStartPosition(4000),Play; at 4000 playing; Stop; 3 2 0; speed 0; slider 4000 unarmed; "
               "Playing: 0|Cycle: 1|Position: 4 from 60"},
    }};

// With Pause 0 there is no tick of silence: the tick that finds PlayLeft at 0 stops the sound and
// starts the next fragment at once. With Shift back 0 that start is exactly where the sound
// stopped. Play 2 is heard for 3 seconds, from 0 to 3000, and the next fragment begins at 3000, so
// nothing is repeated or left out.
const Scenario kNoPauseNoShiftBack{
    "NoPauseNoShiftBack", 60000,
    {{Setting::Play, "2"}, {Setting::ShiftBack, "0"}, {Setting::Pause, "0"}}, {},
    {
        {playStop, "Play; at 0 playing; Stop; 1 2 0; speed 0; slider 0 armed; ||"},
        {ticks(2), "; at 2000 playing; Stop; 1 0 0; speed 0; slider 2000 armed; Playing: 2|Cycle: 1|Position: 2 from 60"},
        {tick, "Stop,SetStartPosition(3000),Play; at 3000 playing; Stop; 1 2 0; speed 0; slider 3000 armed; "
               "Playing: 0|Cycle: 1|Position: 3 from 60"},
        {tick, "; at 4000 playing; Stop; 1 1 0; speed 0; slider 4000 armed; Playing: 1|Cycle: 1|Position: 4 from 60"},
    }};

// A start before the sound is raised to 0 and not passed on as a negative position. The setup
// leaves PlayLeft at 0 at 3000; the next tick stops at 4000, and 4000 - 10000 = -6000 becomes 0.
// The counters are filled as for any new fragment.
const Scenario kShiftBackBeyondTheStart{
    "ShiftBackBeyondTheStart", 60000,
    {{Setting::Play, "3"}, {Setting::ShiftBack, "10"}, {Setting::Pause, "0"}}, {playStop, ticks(3)},
    {
        {tick, "Stop,SetStartPosition(0),Play; at 0 playing; Stop; 1 3 0; speed 0; slider 0 armed; "
               "Playing: 0|Cycle: 1|Position: 0 from 60"},
    }};

// The Play setting is read afresh: raised mid-fragment, the replay would
// start before the sound.
const Scenario kReplayBeyondTheStart{
    "ReplayBeyondTheStart", 60000,
    {{Setting::Play, "2"}, {Setting::Cycles, "2"}, {Setting::Pause, "0"}}, {playStop, tick},
    {
        {seq({setSetting(Setting::Play, "9"), tick}),
         "; at 2000 playing; Stop; 2 0 0; speed 0; slider 2000 armed; Playing: 9|Cycle: 1|Position: 2 from 60"},
        {tick, "Stop,SetStartPosition(0),Play; at 0 playing; Stop; 1 9 0; speed 0; slider 0 armed; "
               "Playing: 0|Cycle: 2|Position: 0 from 60"},
    }};

// A millisecond short of the length is the end. Playing again starts at the
// end, so it ends again; a seek does not help, Rewind does.
const Scenario kEndOfTheSound{
    "EndOfTheSound", 4001, {}, {},
    {
        {playStop, "Play; at 0 playing; Stop; 1 5 2; speed 0; slider 0 armed; ||"},
        {ticks(3), "; at 3000 playing; Stop; 1 2 2; speed 0; slider 3000 armed; Playing: 3|Cycle: 1|Position: 3 from 4"},
        {tick, "Stop,SetStartPosition(4001); at 4000 stopped; Play; 0 0 0; speed 0; slider 4000 armed; "
               "Playing: 5|Cycle: 2|Position: 4 from 4"},
        {tick, "; at 4000 stopped; Play; 0 0 0; speed 0; slider 4000 armed; Playing: 5|Cycle: 2|Position: 4 from 4"},
        {playStop, "Play; at 4001 stopped; Stop; 1 5 2; speed 0; slider 4000 armed; Playing: 5|Cycle: 2|Position: 4 from 4"},
        {tick, "Stop,SetStartPosition(4001); at 4001 stopped; Play; 0 0 0; speed 0; slider 4001 armed; "
               "Playing: 5|Cycle: 2|Position: 4 from 4"},
        {userStep(1000), "Stop,Seek(1000); at 1000 stopped; Play; 0 0 0; speed 0; slider 1000 armed; "
                         "Playing: 5|Cycle: 2|Position: 4 from 4"},
        {playStop, "Play; at 4001 stopped; Stop; 1 5 2; speed 0; slider 1000 armed; Playing: 5|Cycle: 2|Position: 4 from 4"},
        {rewind, "Stop,SetStartPosition(0); at 4001 stopped; Play; 1 5 2; speed 0; slider 0 armed; "
                 "Playing: 5|Cycle: 2|Position: 4 from 4"},
        {playStop, "Play; at 0 playing; Stop; 1 5 2; speed 0; slider 0 armed; Playing: 5|Cycle: 2|Position: 4 from 4"},
    }};

// Every level's step; the counters wait untouched.
const Scenario kFastSeekLevels{
    "FastSeekLevels", 200000, {}, {playStop},
    {
        {seq({forward, forward, forward, tick}),
         "Stop,SetStartPosition(61000),Play; at 61000 playing; Stop; 1 5 2; speed 3; slider 61000 armed; "
         "||Position: 61 from 200"},
        {seq({backward, backward, backward, tick}),
         "Stop,SetStartPosition(1000),Play; at 1000 playing; Stop; 1 5 2; speed -3; slider 1000 armed; "
         "||Position: 1 from 200"},
        {seq({forward, tick}), "Stop,SetStartPosition(7000),Play; at 7000 playing; Stop; 1 5 2; speed 1; "
                               "slider 7000 armed; ||Position: 7 from 200"},
        {seq({forward, tick}), "Stop,SetStartPosition(23000),Play; at 23000 playing; Stop; 1 5 2; speed 2; "
                               "slider 23000 armed; ||Position: 23 from 200"},
        {seq({backward, tick}), "Stop,SetStartPosition(18000),Play; at 18000 playing; Stop; 1 5 2; speed -1; "
                                "slider 18000 armed; ||Position: 18 from 200"},
        {seq({backward, tick}), "Stop,SetStartPosition(3000),Play; at 3000 playing; Stop; 1 5 2; speed -2; "
                                "slider 3000 armed; ||Position: 3 from 200"},
    }};

// The mode never ends by itself; only the user leaves it.
const Scenario kFastForwardNearTheEnd{
    "FastForwardNearTheEnd", 70000, {}, {playStop, forward, forward, forward},
    {
        {tick, "Stop,SetStartPosition(61000),Play; at 61000 playing; Stop; 1 5 2; speed 3; slider 61000 armed; "
               "||Position: 61 from 70"},
        {tick, "Stop,SetStartPosition(70000),Play; at 70000 stopped; Stop; 1 5 2; speed 3; slider 70000 armed; "
               "||Position: 70 from 70"},
        {tick, "Stop,SetStartPosition(70000),Play; at 70000 stopped; Stop; 1 5 2; speed 3; slider 70000 unarmed; "
               "||Position: 70 from 70"},
        {playStop, "Stop; at 70000 stopped; Play; 1 5 2; speed 0; slider 70000 unarmed; ||Position: 70 from 70"},
    }};

// A backward step at level 1 takes 6 seconds off the position at the tick, as from 24000 to 18000
// in FastSeekLevels. Here the first tick comes at 3000, and 3000 - 6000 is raised to 0. The second
// comes at 1000 and ends at 0 again. Reaching the start ends neither playback nor the seek level,
// and PlayLeft stays at 3. The slider does not move the second time, so SliderFollows stays unset.
const Scenario kFastRewindNearTheStart{
    "FastRewindNearTheStart", 60000, {}, {playStop, ticks(2), backward},
    {
        {tick, "Stop,SetStartPosition(0),Play; at 0 playing; Stop; 1 3 2; speed -1; slider 0 armed; "
               "||Position: 0 from 60"},
        {tick, "Stop,SetStartPosition(0),Play; at 0 playing; Stop; 1 3 2; speed -1; slider 0 unarmed; "
               "||Position: 0 from 60"},
    }};

// A tick while stopped sends no command and leaves the counters and the slider alone, but it still
// redraws the panels from the current settings. After the change PlayLeft is still 3 and
// CyclesLeft still 1, so panel 0 shows 7 - 3 = 4 and panel 1 shows 4 - 1 + 1 = 4, although only 2
// seconds were played. The new settings do not reach the counters here.
const Scenario kStoppedWithASound{
    "StoppedWithASound", 60000, {}, {playStop, ticks(2), playStop},
    {
        {tick, "; at 2000 stopped; Play; 1 3 2; speed 0; slider 2000 armed; Playing: 2|Cycle: 1|Position: 2 from 60"},
        {seq({setSetting(Setting::Play, "7"), setSetting(Setting::Cycles, "4"), tick}),
         "; at 2000 stopped; Play; 1 3 2; speed 0; slider 2000 armed; Playing: 4|Cycle: 4|Position: 2 from 60"},
    }};

// The first step runs four commands and a tick before one snapshot, so its empty command list
// shows that none of them reached the player. The panels must stay empty too: with a sound open,
// the same zero counters would show Playing: 5 and Cycle: 2. Forward still raises the seek level
// without a sound, but the tick does nothing with it.
const Scenario kNoSound{
    "NoSound", 0, {}, {},
    {
        {seq({playStop, skip, back, rewind, tick}), "; at 0 stopped; Play; 0 0 0; speed 0; slider 0 armed; ||"},
        {seq({forward, tick}), "; at 0 stopped; Play; 0 0 0; speed 1; slider 0 armed; ||"},
    }};

// A scenario defined above but missing from this list is never run. ScenarioName supplies the last
// part of each test's name; GoogleTest needs those parts to be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Tick, FragmentCycle,
                         ::testing::Values(kDefaultsFromTheStart, kThreeCycles, kNoPauseNoShiftBack,
                                           kShiftBackBeyondTheStart, kReplayBeyondTheStart, kEndOfTheSound,
                                           kFastSeekLevels, kFastForwardNearTheEnd, kFastRewindNearTheStart,
                                           kStoppedWithASound, kNoSound),
                         ScenarioName);

}  // namespace
}  // namespace mirelda::testing
