// Fragments that start and end in the pauses of speech, on a simulated clock
// with pause maps given by the tests.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "playback/FragmentBounds.h"
#include "tests/playback/Scenario.h"

namespace mirelda::testing {
namespace {

std::unique_ptr<PauseMap> MapOf(const std::vector<Pause>& pauses, std::int64_t settledMs) {
  auto map = std::make_unique<PauseMap>();
  map->Add(pauses, settledMs);
  return map;
}

// Middles 150, 1200, 2100, 3100, 5500, 9900.
const std::vector<Pause> kPauses{{0, 300},     {1000, 1400}, {2000, 2200},
                                 {3000, 3200}, {5000, 6000}, {9800, 10000}};

TEST(FragmentBounds, StartInTheNearestPauseBeforeElseJustAfterElseAtTheTarget) {
  struct Case {
    const char* name;
    std::int64_t target;
    std::int64_t settledMs;
    std::int64_t start;
  };
  const Case cases[] = {
      {"the latest middle of two before", 3150, kWholeRecording, 3100},
      {"a middle 1.5 s before", 4600, kWholeRecording, 3100},
      {"a middle at the target", 1200, kWholeRecording, 1200},
      {"none before, one 0.2 s after", 5300, kWholeRecording, 5500},
      {"none before, one 0.4 s after", 5100, kWholeRecording, 5100},
      {"none within reach either side", 4700, kWholeRecording, 4700},
      {"the start of the sound, its pause just after", 0, kWholeRecording, 150},
      {"the end of the sound", 10000, kWholeRecording, 9900},
      {"settled just far enough", 3000, 3300, 2100},
      {"not settled 0.3 s past the target", 3500, 3700, 3500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FragmentStartNear(*MapOf(kPauses, c.settledMs), c.target), c.start);
  }
}

TEST(FragmentBounds, SoundEndsInTheMiddleOfTheLastPauseOverlappingTheFinalSecondAndAHalf) {
  const std::vector<Pause> kShortPause{{4000, 4100}};
  struct Case {
    const char* name;
    std::int64_t start;
    std::int64_t heardEnd;
    std::optional<std::int64_t> end;
    std::int64_t settledMs = kWholeRecording;
    const std::vector<Pause>* pauses = &kPauses;
  };
  const Case cases[] = {
      {"one pause in the final 1.5 s", 0, 4000, 3100},
      {"the last of two", 0, 3500, 3100},
      // A pause that began before the final 1.5 s still holds the end.
      {"a long pause reaching 0.1 s into the final 1.5 s", 3100, 7400, 5500},
      {"stopped by the ticks inside the pause: the middle of what is played", 3100, 5600, 5300},
      {"the last pause reached for less than 150 ms: the one before", 0, 3100, 2100},
      {"the last pause reached for less than 150 ms, none before", 2100, 5100, std::nullopt},
      {"a pause shorter than 150 ms", 0, 5000, std::nullopt, kWholeRecording, &kShortPause},
      {"none in the final 1.5 s", 5500, 8500, std::nullopt},
      {"only the pause the fragment starts in", 3100, 3500, std::nullopt},
      {"the pause before the end of the sound", 8000, 11000, 9900},
      {"not settled up to the heard end", 3100, 6100, std::nullopt, 6000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FragmentEndBefore(*MapOf(*c.pauses, c.settledMs), c.start, c.heardEnd), c.end);
  }
}

// What the player was told and where it is, and the counters: the rest of
// the snapshot is the same as without pauses.
std::string Short(TransportRig& rig) {
  const std::string snapshot = rig.Snapshot();
  return snapshot.substr(0, snapshot.find("; speed"));
}

// Play 2 s, twice, a second of pause, one back: a fragment plays three
// seconds of the recording by the clock.
void Prepare(TransportRig& rig, std::vector<Pause> pauses, std::int64_t settledMs = kWholeRecording) {
  rig.view.SetSetting(Setting::Play, "2");
  rig.view.SetSetting(Setting::Cycles, "2");
  rig.view.SetSetting(Setting::ShiftBack, "1");
  rig.view.SetSetting(Setting::Pause, "1");
  rig.analysis.Finds(std::move(pauses), settledMs);
  rig.transport.SetFragmentsAtPauses(true);
  rig.Open("a.wav", 20000);
  rig.player.TakeLog();
}

const std::vector<Pause> kSpeech{{1200, 1400}, {2600, 2800}, {4000, 4400}, {7500, 7700}};

// Every play, the first after Play included, is heard from its start until
// the tick after the last of Play's ticks, since the ticks wait afresh from
// every start: the window its end is chosen in is where it really ends.
TEST(PauseFragments, TheCyclePlaysEachFragmentBetweenPausesAtEverySpeed) {
  const std::vector<std::string> expected{
      "SetEndPosition(2700),SetStartPosition(0),Play; at 0 playing; Stop; 2 2 1; restart",
      "; at 1000 playing; Stop; 2 1 1",
      "; at 2000 playing; Stop; 2 0 1",
      // The sound went silent in the pause at 2.7 s; the tick stops it as ever.
      "Stop; at 2700 stopped; Stop; 2 0 0",
      // The replay plays the same stretch again, its ticks from its start.
      "Stop,SetEndPosition(2700),SetStartPosition(0),Play; at 0 playing; Stop; 1 2 1; restart",
      "; at 1000 playing; Stop; 1 1 1",
      "; at 2000 playing; Stop; 1 0 1",
      "Stop; at 2700 stopped; Stop; 1 0 0",
      // A second back from 2.7 s is 1.7 s, moved back to the pause at 1.3 s;
      // its ticks stop it at 4.3 s, inside the pause from 4.0 s, so it ends
      // in the middle of the part it plays.
      "Stop,SetEndPosition(4150),SetStartPosition(1300),Play; at 1300 playing; Stop; 2 2 1; restart",
  };
  for (const int speed : {100, 50, 200}) {
    SCOPED_TRACE("speed " + std::to_string(speed));
    TransportRig rig;
    Prepare(rig, kSpeech);
    rig.transport.SetSpeed(speed);
    rig.player.TakeLog();
    const auto restart = [&rig] { return rig.transport.TakeTickRestart() ? "; restart" : ""; };
    rig.transport.PlayStop();
    std::vector<std::string> seen{Short(rig) + restart()};
    for (std::size_t tick = 1; tick < expected.size(); ++tick) {
      rig.Tick();
      seen.push_back(Short(rig) + restart());
    }
    EXPECT_EQ(seen, expected);
  }
}

TEST(PauseFragments, CommandsStartTheirFragmentsAtPauses) {
  struct Case {
    const char* name;
    std::vector<Action> before;
    Action command;
    std::string expected;
  };
  const auto goTo = [](std::int64_t ms) { return [ms](TransportRig& rig) { rig.transport.GoTo(ms); }; };
  const Case cases[] = {
      // From 1 s with 1 tick left: aimed at 2 s, the pause at 1.3 s.
      {"Skip", {playStop, tick}, skip, "Stop,SetEndPosition(4150),SetStartPosition(1300),Play; at 1300 playing; Stop; 2 2 1"},
      // From 5 s with 1 tick left: aimed at 6 s - 4 s = 2 s.
      {"Back", {seq({goTo(5000)}), tick}, back,
       "Stop,SetEndPosition(4150),SetStartPosition(1300),Play; at 1300 playing; Stop; 2 2 1"},
      // A timestamp at 4.6 s starts in the pause at 4.2 s; by the clock the
      // fragment ends at 7.2 s, and no pause reaches into the 1.5 s before.
      {"GoTo", {}, goTo(4600), "Stop,SetStartPosition(4200),Play; at 4200 playing; Stop; 2 2 1"},
      // Play starts where the sound stands; only its end keeps to a pause.
      {"Play after Rewind", {playStop, tick, rewind}, playStop,
       "SetEndPosition(2700),SetStartPosition(0),Play; at 0 playing; Stop; 2 2 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TransportRig rig;
    Prepare(rig, kSpeech);
    for (const Action& act : c.before) act(rig);
    rig.transport.TakeTickRestart();
    rig.player.TakeLog();
    c.command(rig);
    EXPECT_EQ(Short(rig), c.expected);
    EXPECT_TRUE(rig.transport.TakeTickRestart());
  }
}

TEST(PauseFragments, WithoutAnalysisThatFarTheFragmentKeepsToTheClockAndItsReplayCatchesUp) {
  TransportRig rig;
  Prepare(rig, kSpeech, 2000);
  rig.transport.PlayStop();
  EXPECT_EQ(Short(rig), "SetStartPosition(0),Play; at 0 playing; Stop; 2 2 1");
  rig.Tick();
  rig.Tick();
  rig.Tick();
  rig.analysis.last->Add({}, kWholeRecording);
  rig.Tick();
  EXPECT_EQ(Short(rig), "Stop,Stop,SetEndPosition(2700),SetStartPosition(0),Play; at 0 playing; Stop; 1 2 1");
}

// Every open stops the analysis of the sound before, whether or not the
// new one is analysed.
TEST(PauseFragments, AnalysisRunsForTheOpenSoundOnlyWhileTheChoiceIsOn) {
  TransportRig rig;
  rig.Open("a.wav", 20000);
  EXPECT_TRUE(rig.analysis.started.empty());
  rig.transport.SetFragmentsAtPauses(true);
  rig.transport.SetFragmentsAtPauses(false);
  rig.transport.SetFragmentsAtPauses(true);
  EXPECT_EQ(rig.analysis.started, std::vector<std::string>{"a.wav"});
  rig.analysis.cancels = 0;
  rig.Open("b.wav", 20000);
  EXPECT_EQ(rig.analysis.started, (std::vector<std::string>{"a.wav", "b.wav"}));
  EXPECT_EQ(rig.analysis.cancels, 1);
  rig.player.AddBrokenSound("c.wav", "Damaged");
  EXPECT_THROW(rig.transport.OpenSound("c.wav"), Error);
  EXPECT_EQ(rig.analysis.cancels, 2);
  rig.transport.SetFragmentsAtPauses(false);
  rig.Open("d.wav", 20000);
  EXPECT_EQ(rig.analysis.cancels, 3);
  EXPECT_EQ(rig.analysis.started.size(), 2u);
}

TEST(PauseFragments, WithTheChoiceOffTheClockRulesAndTheTickKeepsItsRhythm) {
  TransportRig rig;
  Prepare(rig, kSpeech);
  rig.transport.SetFragmentsAtPauses(false);
  rig.transport.PlayStop();
  rig.Tick();
  rig.transport.Skip();
  EXPECT_EQ(Short(rig), "Play,Stop,SetStartPosition(2000),Play; at 2000 playing; Stop; 2 2 1");
  EXPECT_FALSE(rig.transport.TakeTickRestart());
}

}  // namespace
}  // namespace mirelda::testing
