// Open sound and Play/Stop. Snapshot fields as in FragmentCycleTest.cpp.
#include "common/Error.h"
#include "tests/playback/Scenario.h"

namespace mirelda::testing {
namespace {

class SoundCommands : public ::testing::TestWithParam<Scenario> {};

TEST_P(SoundCommands, StartAndStop) { RunScenario(GetParam()); }

const Scenario kPlayStopBeforeAnySound{
    "PlayStopBeforeAnySound", 0, {}, {},
    {
        {seq({forward, playStop}), "; at 0 stopped; Play; 0 0 0; speed 0; slider 0 armed; ||"},
    }};

// The start set by Open sound is still pending after the user's seek.
const Scenario kFirstPlayStartsAtZero{
    "FirstPlayStartsAtZero", 60000, {}, {},
    {
        {userStep(5000), "Stop,Seek(5000); at 5000 stopped; Play; 0 0 0; speed 0; slider 5000 armed; ||"},
        {playStop, "Play; at 0 playing; Stop; 1 5 2; speed 0; slider 5000 armed; ||"},
        {tick, "; at 1000 playing; Stop; 1 4 2; speed 0; slider 1000 armed; Playing: 1|Cycle: 1|Position: 1 from 60"},
    }};

const Scenario kStopThenPlayResumes{
    "StopThenPlayResumes", 60000, {}, {playStop, ticks(2)},
    {
        {playStop, "Stop; at 2000 stopped; Play; 1 3 2; speed 0; slider 2000 armed; Playing: 2|Cycle: 1|Position: 2 from 60"},
        {seq({setSetting(Setting::Play, "4"), playStop}),
         "Play; at 2000 playing; Stop; 1 4 2; speed 0; slider 2000 armed; Playing: 2|Cycle: 1|Position: 2 from 60"},
        {tick, "; at 3000 playing; Stop; 1 3 2; speed 0; slider 3000 armed; Playing: 1|Cycle: 1|Position: 3 from 60"},
    }};

// The new sound is silent until the cycle's next jump starts it.
const Scenario kSecondOpenWhilePlaying{
    "SecondOpenWhilePlaying", 60000, {}, {playStop, ticks(3)},
    {
        {open("b.wav", 20000), "SetFileName(b.wav),Open,SetTimeFormat(ms),SetStartPosition(0); at 0 stopped; Stop; "
                               "1 2 2; speed 0; slider 3000 armed; Playing: 3|Cycle: 1|Position: 3 from 60"},
        {tick, "; at 0 stopped; Stop; 1 1 2; speed 0; slider 0 armed; Playing: 4|Cycle: 1|Position: 0 from 20"},
        {ticks(3), "Stop,Stop; at 0 stopped; Stop; 1 0 0; speed 0; slider 0 unarmed; "
                   "Playing: 5|Cycle: 1|Position: 0 from 20"},
        {tick, "Stop,SetStartPosition(0),Play; at 0 playing; Stop; 1 5 2; speed 0; slider 0 unarmed; "
               "Playing: 0|Cycle: 1|Position: 0 from 20"},
        {tick, "; at 1000 playing; Stop; 1 4 2; speed 0; slider 1000 armed; Playing: 1|Cycle: 1|Position: 1 from 20"},
    }};

// The slider's notification of the clamp is the program's own: playback
// goes on, and the user's next move is honoured.
const Scenario kShorterSoundClampsTheSlider{
    "ShorterSoundClampsTheSlider", 60000, {}, {playStop, ticks(3)},
    {
        {open("b.wav", 2000), "SetFileName(b.wav),Open,SetTimeFormat(ms),SetStartPosition(0); at 0 stopped; Stop; "
                              "1 2 2; speed 0; slider 2000 armed; Playing: 3|Cycle: 1|Position: 3 from 60"},
        {userStep(500), "Stop,Seek(500); at 500 stopped; Play; 1 2 2; speed 0; slider 500 armed; "
                        "Playing: 3|Cycle: 1|Position: 3 from 60"},
    }};

INSTANTIATE_TEST_SUITE_P(Commands, SoundCommands,
                         ::testing::Values(kPlayStopBeforeAnySound, kFirstPlayStartsAtZero, kStopThenPlayResumes,
                                           kSecondOpenWhilePlaying, kShorterSoundClampsTheSlider),
                         ScenarioName);

TEST(OpenSound, OpensTheFileAndShowsItsName) {
  TransportRig rig;
  rig.view.SetPanel(0, "kept");
  rig.Open("/home/me/a talk.ogg", 152400);
  EXPECT_EQ(rig.Snapshot(),
            "SetFileName(/home/me/a talk.ogg),Open,SetTimeFormat(ms),SetStartPosition(0); at 0 stopped; Play; "
            "0 0 0; speed 0; slider 0 armed; kept||");
  EXPECT_EQ(rig.view.SliderMax(), 152400);
  EXPECT_EQ(rig.view.Panel(3), " File: /home/me/a talk.ogg");
  EXPECT_TRUE(rig.transport.State().SoundOpened);
}

// The failed attempt has closed the earlier sound: from then on the program
// behaves as with no sound until another sound opens.
TEST(OpenSound, FailureAfterASoundLeavesNoSound) {
  TransportRig rig;
  rig.player.AddBrokenSound("bad.wav", "The file is corrupt");
  rig.Open("a.wav", 60000);
  rig.transport.PlayStop();
  rig.Tick();
  rig.player.TakeLog();

  try {
    rig.transport.OpenSound("bad.wav");
    FAIL() << "no error";
  } catch (const Error& error) {
    EXPECT_STREQ(error.what(), "The file is corrupt");
  }
  EXPECT_FALSE(rig.transport.State().SoundOpened);
  EXPECT_EQ(rig.view.SliderMax(), 60000);
  EXPECT_EQ(rig.view.Panel(3), " File: a.wav");

  for (const Action& act : {tick, playStop, skip, back, rewind, tick}) act(rig);
  EXPECT_EQ(rig.Snapshot(),
            "SetFileName(bad.wav),Open; at 0 stopped; Play; 1 4 2; speed 0; slider 1000 armed; "
            "Playing: 1|Cycle: 1|Position: 1 from 60");
  EXPECT_THROW(rig.view.UserStep(500), Error);

  rig.Open("a.wav", 60000);
  rig.transport.PlayStop();
  rig.Tick();
  EXPECT_EQ(rig.view.Panel(0), "Playing: 1");
}

// A device error ends the command where it happens.
TEST(PlayerErrors, EndTheCommandOrTickWhereTheyHappen) {
  TransportRig rig;
  rig.Open("a.wav", 60000);
  rig.player.FailNext("Play", "The device is busy");
  EXPECT_THROW(rig.transport.PlayStop(), Error);
  EXPECT_EQ(rig.view.PlayCaption(), kCaptionPlay);

  rig.transport.PlayStop();
  for (int i = 0; i < 6; ++i) rig.Tick();
  rig.player.TakeLog();
  rig.player.FailNext("Stop", "The device is busy");
  EXPECT_THROW(rig.Tick(), Error);
  EXPECT_EQ(rig.Snapshot(),
            "Stop; at 6000 stopped; Stop; 1 0 1; speed 0; slider 6000 armed; Playing: 5|Cycle: 1|Position: 6 from 60");
  rig.Tick();
  EXPECT_EQ(rig.Snapshot(),
            "Stop; at 6000 stopped; Stop; 1 0 0; speed 0; slider 6000 unarmed; Playing: 5|Cycle: 1|Position: 6 from 60");
}

// Wherever a lost sound output surfaces, the player has stopped, and the
// window must not go on offering Stop over silence.
struct OutputLossCase {
  const char* name;
  const char* command;  // the player call that finds the output gone
  void (*run)(TransportRig&);
};

TEST(PlayerErrors, ALostOutputShowsPlaybackStoppedWhereverItSurfaces) {
  const OutputLossCase cases[] = {
      {"tick in the pause", "Stop", [](TransportRig& rig) { rig.Tick(); }},
      {"fast seek step", "Stop", [](TransportRig& rig) {
         rig.transport.Forward();
         rig.Tick();
       }},
      {"Skip", "Stop", [](TransportRig& rig) { rig.transport.Skip(); }},
      {"Back", "Stop", [](TransportRig& rig) { rig.transport.Back(); }},
      {"Stop button", "Stop", [](TransportRig& rig) { rig.transport.PlayStop(); }},
      {"Rewind", "Stop", [](TransportRig& rig) { rig.transport.Rewind(); }},
  };
  for (const OutputLossCase& c : cases) {
    SCOPED_TRACE(c.name);
    TransportRig rig;
    rig.Open("a.wav", 60000);
    rig.transport.PlayStop();
    for (int i = 0; i < 5; ++i) rig.Tick();  // the next tick pauses, and stops the player
    rig.player.LoseOutputAt(c.command);
    EXPECT_THROW(c.run(rig), OutputLost);
    EXPECT_EQ(rig.view.PlayCaption(), kCaptionPlay);
    EXPECT_EQ(rig.transport.State().SeekSpeed, 0);
    EXPECT_FALSE(rig.player.IsPlaying());
    // Play starts again from where the sound stopped.
    rig.player.TakeLog();
    rig.transport.PlayStop();
    EXPECT_EQ(rig.view.PlayCaption(), kCaptionStop);
    EXPECT_EQ(rig.player.TakeLog(), "Play");
  }
}

// A failure while the sound plays on its own reaches the user once, from
// whatever runs next; the player is asked nothing more in that run. A lost
// output leaves the window offering Play; a file's failure leaves the cycle
// to go on, as it would after any failed command.
TEST(PlayerErrors, AFailureWhilePlayingIsReportedOnceByWhatRunsNext) {
  struct Case {
    const char* name;
    void (*run)(TransportRig&);
  };
  const Case runs[] = {
      {"tick", [](TransportRig& rig) { rig.Tick(); }},
      {"Skip", [](TransportRig& rig) { rig.transport.Skip(); }},
      {"Stop button", [](TransportRig& rig) { rig.transport.PlayStop(); }},
  };
  for (const bool outputLost : {true, false}) {
    for (const Case& c : runs) {
      SCOPED_TRACE(std::string(c.name) + (outputLost ? ", output lost" : ", file failed"));
      TransportRig rig;
      rig.Open("a.wav", 60000);
      rig.transport.PlayStop();
      rig.Tick();
      rig.player.FailWhilePlaying({outputLost ? "The sound output was lost (gone)" : "Damaged", outputLost});
      rig.player.TakeLog();
      try {
        c.run(rig);
        ADD_FAILURE() << "nothing thrown";
      } catch (const Error& error) {
        EXPECT_EQ(std::string(error.what()), outputLost ? "The sound output was lost (gone)" : "Damaged");
        EXPECT_EQ(dynamic_cast<const OutputLost*>(&error) != nullptr, outputLost);
      }
      EXPECT_EQ(rig.player.TakeLog(), "");
      EXPECT_EQ(rig.view.PlayCaption(), outputLost ? kCaptionPlay : kCaptionStop);
      EXPECT_NO_THROW(rig.Tick());
    }
  }
}

// The state alone says whether and how playback runs; the caption is drawn
// from it, and the tick's wait follows the mode (80 %: a second of the
// recording only while the cycle plays).
TEST(PlayMode, FollowsEveryCommandAndTheCaptionDrawsIt) {
  struct Step {
    const char* name;
    std::function<void(TransportRig&)> run;
    PlayMode mode;
    std::int32_t nextTickMs;
  };
  const Step steps[] = {
      {"opened", [](TransportRig&) {}, PlayMode::Stopped, 1000},
      {"Forward while stopped", [](TransportRig& rig) { rig.transport.Forward(); }, PlayMode::Stopped, 1000},
      {"Play", [](TransportRig& rig) { rig.transport.PlayStop(); }, PlayMode::Cycling, 1250},
      {"Backward", [](TransportRig& rig) { rig.transport.Backward(); }, PlayMode::FastSeek, 1000},
      {"Skip", [](TransportRig& rig) { rig.transport.Skip(); }, PlayMode::Cycling, 1250},
      {"Forward", [](TransportRig& rig) { rig.transport.Forward(); }, PlayMode::FastSeek, 1000},
      {"user moves the slider", [](TransportRig& rig) { rig.view.UserStep(20000); }, PlayMode::Stopped, 1000},
      {"go to a time", [](TransportRig& rig) { rig.transport.GoTo(30000); }, PlayMode::Cycling, 1250},
      {"Back", [](TransportRig& rig) { rig.transport.Back(); }, PlayMode::Cycling, 1250},
      {"Rewind", [](TransportRig& rig) { rig.transport.Rewind(); }, PlayMode::Stopped, 1000},
      {"to the end",
       [](TransportRig& rig) {
         rig.transport.GoTo(59500);
         rig.Tick();
       },
       PlayMode::Stopped, 1000},
  };
  TransportRig rig;
  rig.Open("a.wav", 60000);
  rig.transport.SetSpeed(80);
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.run(rig);
    EXPECT_EQ(rig.transport.State().Mode(), step.mode);
    EXPECT_EQ(rig.view.PlayCaption(), step.mode == PlayMode::Stopped ? "Play" : "Stop");
    EXPECT_EQ(rig.transport.NextTickMs(), step.nextTickMs);
  }
}

// A spin field being typed into reads as whatever integer it holds, and as
// its minimum when it holds no integer at all.
TEST(Settings, AnyTypedValueIsUsedWithoutOverflow) {
  TransportRig rig;
  rig.Open("a.wav", 60000);
  rig.view.SetSetting(Setting::Play, "2147483647");
  rig.view.SetSetting(Setting::Cycles, "ten");
  rig.transport.PlayStop();
  EXPECT_EQ(rig.view.SettingText(Setting::Cycles), "1");
  rig.Tick();
  EXPECT_EQ(rig.view.Panel(0), "Playing: 1");

  rig.player.TakeLog();
  rig.transport.Skip();
  EXPECT_EQ(rig.player.TakeLog(), "Stop,SetStartPosition(60000),Play");

  rig.view.SetSetting(Setting::Cycles, "2147483647");
  rig.Tick();
  EXPECT_EQ(rig.view.Panel(0), "Playing: 2147483647");
  EXPECT_EQ(rig.view.Panel(1), "Cycle: 2147483648");

  rig.transport.Rewind();
  rig.transport.PlayStop();
  rig.view.SetSetting(Setting::Play, "-2147483648");
  rig.Tick();
  EXPECT_EQ(rig.view.Panel(0), "Playing: -4294967294");

  rig.player.TakeLog();
  rig.transport.Back();
  EXPECT_EQ(rig.player.TakeLog(), "Stop,SetStartPosition(60000),Play");
}

}  // namespace
}  // namespace mirelda::testing

namespace mirelda::testing {
namespace {

// Lowering Play in mid-fragment leaves more seconds to play than the setting
// now holds; Back must still land inside the sound, not be refused past it.
TEST(Settings, JumpStaysInsideTheSoundWhenPlayIsLoweredMidFragment) {
  TransportRig rig;
  rig.view.SetSetting(Setting::Play, "60");
  rig.Open("a.wav", 60000);
  rig.transport.PlayStop();
  rig.transport.PlayStop();
  rig.view.UserStep(30000);
  rig.transport.PlayStop();
  rig.view.SetSetting(Setting::Play, "1");

  rig.player.TakeLog();
  rig.transport.Back();
  EXPECT_EQ(rig.player.TakeLog(), "Stop,SetStartPosition(60000),Play");
}

}  // namespace
}  // namespace mirelda::testing
