// The waveform's logic: peaks of 10 ms steps, the stretch the strip shows
// and where a time falls in it, the line between readings of the player,
// and the one analysis that serves both the waveform and the pauses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "playback/PeakMap.h"
#include "playback/PeakReducer.h"
#include "playback/PositionGlide.h"
#include "playback/StripSpan.h"
#include "tests/support/TransportRig.h"

namespace mirelda::testing {
namespace {

// The steps the map knows, up to `count`.
std::vector<Peak> StepsOf(const PeakMap& map, std::size_t count) {
  // Columns one step wide, starting at 0, line up with the steps, so each column hands back a
  // single step's peak. The first unknown column ends the list, which can therefore be shorter
  // than count.
  std::vector<PeakColumn> columns(count);
  map.Columns(0, PeakMap::kStepMs, columns);
  std::vector<Peak> steps;
  for (const PeakColumn& column : columns) {
    if (!column.known) break;
    steps.push_back(column.peak);
  }
  return steps;
}

std::vector<float> Repeated(std::initializer_list<std::pair<int, float>> runs) {
  std::vector<float> samples;
  for (const auto& [count, value] : runs) samples.insert(samples.end(), static_cast<std::size_t>(count), value);
  return samples;
}

// A level is 127 times the square root of the sample's size, with its sign: 0.25 gives 63.5,
// rounded to 64, and 0.01 gives 12.7, rounded to 13. Samples beyond 1 in either direction stay at
// 127 or -127.
TEST(PeakReducer, LevelsAreSquareRootsOfTheSampleOnASignedByte) {
  const std::pair<float, int> cases[] = {{0.0f, 0},  {1.0f, 127},  {-1.0f, -127}, {0.25f, 64},
                                         {0.01f, 13}, {2.0f, 127}, {-3.0f, -127}, {-0.0001f, -1}};
  for (const auto& [sample, level] : cases) EXPECT_EQ(PeakReducer::Level(sample), level) << sample;
}

TEST(PeakReducer, EachStepKeepsItsLowestAndHighestWhateverTheBlocksAndRate) {
  // At 11025 Hz a step is 110.25 samples: the steps start at samples 0, 111,
  // 221 and 331, so one sample either side of 111 tells them apart.
  std::vector<float> spikes(441, 0.0f);
  // Sample 110 is the last of step 0 and 111 the first of step 1, while 300 falls in step 2. The
  // 441 samples are exactly four steps of 110.25, so the silent fourth step is expected as well.
  spikes[110] = 1.0f;
  spikes[111] = -1.0f;
  spikes[300] = 0.25f;
  struct Case {
    const char* name;
    int rate;
    std::vector<float> samples;
    std::size_t block;
    bool finished;
    // The zero line counts in each peak: ten samples of 0.25 give {0, 64}, not {64, 64}.
    std::vector<Peak> steps;
  };
  const Case cases[] = {
      {"steps of ten samples at 1 kHz, in one block", 1000, Repeated({{10, 0.25f}, {10, -1.0f}, {10, 0.0f}}), 30,
       true, {{0, 64}, {-127, 0}, {0, 0}}},
      {"the same in blocks that cut the steps", 1000, Repeated({{10, 0.25f}, {10, -1.0f}, {10, 0.0f}}), 7, true,
       {{0, 64}, {-127, 0}, {0, 0}}},
      {"a step that swings both ways", 1000, Repeated({{5, -0.25f}, {5, 1.0f}}), 3, true, {{-64, 127}}},
      {"steps of a rate that does not divide into them", 11025, spikes, 100, true,
       {{0, 127}, {-127, 0}, {0, 64}, {0, 0}}},
      {"the step under way is not known before the end", 1000, Repeated({{15, 0.25f}}), 4, false, {{0, 64}}},
      {"the last short step is known at the end", 1000, Repeated({{15, 0.25f}}), 4, true, {{0, 64}, {0, 64}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PeakMap map;
    PeakReducer reducer(c.rate, map);
    // The last block may be shorter: 30 samples in blocks of 7 are fed as 7, 7, 7, 7 and 2.
    for (std::size_t at = 0; at < c.samples.size(); at += c.block)
      reducer.Feed(c.samples.data() + at, std::min(c.block, c.samples.size() - at));
    if (c.finished) reducer.Finish();
    EXPECT_EQ(StepsOf(map, c.steps.size()), c.steps);
    // Asking for one step more shows that the unfinished step is withheld. This makes sense only
    // before Finish, since a finished map answers with known silence past its end.
    if (!c.finished) {
      EXPECT_EQ(StepsOf(map, c.steps.size() + 1), c.steps);
    }
    // Before the end only whole steps count: 15 samples at 1 kHz make 10 ms known, not 15.
    EXPECT_EQ(map.KnownMs(), c.finished ? kWholeRecording : static_cast<std::int64_t>(c.steps.size()) * 10);
  }
}

TEST(PeakMap, ColumnsJoinTheirStepsAndKnowNothingPastWhatWasRead) {
  const std::vector<Peak> steps{{-10, 20}, {-30, 5}, {0, 40}, {-5, 5}, {-1, 1}};
  const PeakColumn unknown{};
  // Known silence and unknown are different answers. Both have an empty peak, and only the flag
  // tells them apart.
  const PeakColumn silent{true, {}};
  struct Case {
    const char* name;
    bool finished;
    double fromMs;
    double msPerColumn;
    std::vector<PeakColumn> columns;
  };
  const Case cases[] = {
      {"two steps a column; the third reaches past what was read", false, 0, 20,
       {{true, {-30, 20}}, {true, {-5, 40}}, unknown}},
      {"once finished, the last column holds what there is, then silence", true, 0, 20,
       {{true, {-30, 20}}, {true, {-5, 40}}, {true, {-1, 1}}, silent}},
      {"columns narrower than a step each show the step they lie in", false, 15, 2.5,
       {{true, {-30, 5}}, {true, {-30, 5}}, {true, {0, 40}}, {true, {0, 40}}}},
      {"a column that starts inside a step takes it whole", false, 5, 10, {{true, {-30, 20}}, {true, {-30, 40}}}},
      {"before the recording nothing is known", true, -20, 10, {unknown, unknown, {true, {-10, 20}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PeakMap map;
    map.Add(steps);
    // Finishing settles the time past the last step. The column from 40 to 60 ms has only the step
    // at 40 behind it: unknown while more may come, {-1, 1} once finished.
    if (c.finished) map.Finish();
    std::vector<PeakColumn> columns(c.columns.size());
    map.Columns(c.fromMs, c.msPerColumn, columns);
    EXPECT_EQ(columns, c.columns);
  }
}

TEST(StripSpan, MapsTimesToPixelsAndBack) {
  struct Case {
    std::int64_t spanMs;
    std::int64_t followed;  // a position the stretch followed, placing its start
    int width;
    std::int64_t ms;
    double x;
  };
  const Case cases[] = {
      {30'000, 0, 600, 0, 0},           {30'000, 0, 600, 15'000, 300},     {30'000, 0, 600, 30'000, 600},
      {30'000, 40'000, 600, 32'500, 0}, {30'000, 40'000, 600, 40'000, 150}, {5'000, 0, 873, 2'500, 436.5},
      {300'000, 0, 1000, 150'000, 500},
  };
  for (const Case& c : cases) {
    StripSpan span(c.spanMs);
    // Following 40'000 puts the start a quarter of the span before it, at 32'500. In 600 pixels
    // 40'000 then lies at 7'500 / 30'000 * 600 = 150.
    span.Follow(c.followed);
    EXPECT_DOUBLE_EQ(span.XOf(c.ms, c.width), c.x) << c.ms;
    EXPECT_EQ(span.TimeAt(c.x, c.width), c.ms) << c.x;
  }
}

TEST(StripSpan, StaysWhileThePositionMovesThroughAndMovesOnWithItAQuarterIn) {
  struct Case {
    const char* name;
    std::vector<std::int64_t> positions;
    std::int64_t start;
  };
  const Case cases[] = {
      {"inside", {0, 10'000, 28'499}, 0},
      {"into the last twentieth", {0, 28'500}, 21'000},
      {"past the end", {0, 95'000}, 87'500},
      {"back before the start", {0, 95'000, 80'000}, 72'500},
      {"back near the beginning", {95'000, 3'000}, 0},
      {"back inside after moving on", {95'000, 90'000}, 87'500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StripSpan span;
    // With the default 30'000 the stretch stays until the position reaches 95% of it: 28'499
    // leaves the start at 0, 28'500 moves it to 28'500 - 7'500 = 21'000. A position before the
    // start moves it too, and 3'000 - 7'500 is raised to 0.
    for (const std::int64_t position : c.positions) span.Follow(position);
    EXPECT_EQ(span.StartMs(), c.start);
    EXPECT_EQ(span.SpanMs(), StripSpan::kDefaultMs);
  }
}

TEST(StripSpan, ZoomsByLevelsWithinFiveSecondsAndFiveMinutesKeepingTheAnchorInPlace) {
  struct Case {
    std::int64_t spanMs;
    int notches;
    std::int64_t newSpanMs;
  };
  // Positive notches narrow the stretch and negative ones widen it. A span between levels counts
  // from a level near it, so 33'000 goes to 20'000 and not to 30'000. Even zero notches bring a
  // span into the limits.
  const Case cases[] = {{30'000, 1, 20'000},    {30'000, -1, 45'000},  {30'000, 3, 10'000},
                        {5'000, 1, 5'000},      {300'000, -1, 300'000}, {33'000, 1, 20'000},
                        {1'000, 0, 5'000},      {86'400'000, 0, 300'000}, {7'500, 20, 5'000}};
  for (const Case& c : cases) {
    StripSpan span(c.spanMs);
    span.Follow(200'000);
    // The anchor is the middle of the stretch, hence pixel 500 of 1000 before and after. From
    // 30'000 following 200'000 the start is 192'500 and the anchor 207'500; one notch in must give
    // a start of 197'500. Following a late position leaves room to widen without meeting the
    // recording's start.
    const std::int64_t anchor = span.StartMs() + span.SpanMs() / 2;
    span.Zoom(c.notches, anchor);
    EXPECT_EQ(span.SpanMs(), c.newSpanMs) << c.spanMs << " by " << c.notches;
    EXPECT_NEAR(span.XOf(anchor, 1000), 500, 0.5) << c.spanMs << " by " << c.notches;
  }
  StripSpan nearStart;
  // Here the anchor cannot keep its place: it lies a thirtieth of the way in, so a stretch of
  // 45'000 would already have to start at -500.
  nearStart.Zoom(-2, 1'000);
  EXPECT_EQ(nearStart.StartMs(), 0) << "a stretch never starts before the recording";
}

TEST(PositionGlide, MovesOnAtTheSpeedUntilTheSoundStops) {
  struct Case {
    const char* name;
    PositionGlide::Reading reading;
    std::int64_t afterUs;
    std::int64_t position;
  };
  // A reading holds the position in ms, whether it moves, the speed in percent and where the sound
  // stops. Clock times are in microseconds, so 500'000 at 200 percent adds 1'000 ms. A time 5'000
  // before the reading would give 995 and is held at 1'000.
  const Case cases[] = {
      {"at normal speed", {1'000, true, 100, 60'000}, 500'000, 1'500},
      {"at double speed", {1'000, true, 200, 60'000}, 500'000, 2'000},
      {"at half speed", {1'000, true, 50, 60'000}, 500'000, 1'250},
      {"up to where it stops", {1'000, true, 100, 1'200}, 500'000, 1'200},
      {"still while stopped", {1'000, false, 100, 60'000}, 500'000, 1'000},
      {"never before the reading", {1'000, true, 100, 60'000}, -5'000, 1'000},
  };
  for (const Case& c : cases) {
    PositionGlide glide;
    glide.Take(c.reading, 10'000'000);
    EXPECT_EQ(glide.PositionAt(10'000'000 + c.afterUs), c.position) << c.name;
  }
}

// Steps: "open" a sound, "wave"/"pauses" on, "-wave"/"-pauses" off.
TEST(SoundAnalysis, OneDecodingPerSoundServesTheWaveformAndThePauses) {
  struct Case {
    std::vector<std::string> steps;
    std::size_t starts;
    bool peaksOfTheLast;  // else none
  };
  // The analysis starts once a sound is open and either use is on, whichever comes last. Switching
  // a use off and on again does not start another for the same sound, but opening again does, even
  // for the same path. Peaks are there even if only the pauses asked for them.
  const Case cases[] = {
      {{"open"}, 0, false},
      {{"wave", "open"}, 1, true},
      {{"pauses", "open"}, 1, true},
      {{"wave", "pauses", "open"}, 1, true},
      {{"open", "wave"}, 1, true},
      {{"wave", "open", "pauses"}, 1, true},
      {{"pauses", "open", "wave"}, 1, true},
      {{"open", "wave", "-wave", "wave", "pauses", "-pauses"}, 1, true},
      {{"wave", "open", "open"}, 2, true},
      {{"wave", "open", "-wave", "open"}, 1, false},
      {{"wave", "-wave", "open", "pauses"}, 1, true},
  };
  for (const Case& c : cases) {
    TransportRig rig;
    std::string trace;
    for (const std::string& step : c.steps) {
      trace += step + " ";
      if (step == "open") rig.Open("a.wav", 20000);
      if (step == "wave" || step == "-wave") rig.transport.SetWaveformShown(step == "wave");
      if (step == "pauses" || step == "-pauses") rig.transport.SetFragmentsAtPauses(step == "pauses");
    }
    EXPECT_EQ(rig.analysis.started.size(), c.starts) << trace;
    if (c.peaksOfTheLast) {
      // The peaks must be those of the latest analysis, so after two opens the first sound's map
      // no longer passes.
      EXPECT_EQ(rig.transport.Peaks(), rig.analysis.lastPeaks) << trace;
    } else {
      EXPECT_EQ(rig.transport.Peaks(), nullptr) << trace;
    }
  }
}

TEST(SoundAnalysis, TheStripSeesTheFragmentAndWhereTheSoundIs) {
  TransportRig rig;
  rig.view.SetSetting(Setting::Play, "2");
  rig.transport.SetWaveformShown(true);
  rig.Open("a.wav", 20000);
  EXPECT_FALSE(rig.transport.CurrentFragment());
  rig.transport.GoTo(5000);
  ASSERT_TRUE(rig.transport.CurrentFragment());
  EXPECT_EQ(rig.transport.CurrentFragment()->beginMs, 5000);
  // A setting of 2 gives 3000 ms, because the stop comes one tick after the count reaches 0.
  EXPECT_EQ(rig.transport.CurrentFragment()->endMs, 8000);
  rig.view.SetSetting(Setting::Play, "");
  EXPECT_EQ(rig.transport.CurrentFragment()->endMs, 8000) << "the seconds it was started with";
  EXPECT_EQ(rig.view.SettingText(Setting::Play), "") << "a field being typed in is left alone";
  rig.view.SetSetting(Setting::Play, "2");
  rig.player.Advance(700);
  const auto where = rig.transport.Locate();
  ASSERT_TRUE(where);
  EXPECT_EQ(where->positionMs, 5700);
  EXPECT_TRUE(where->moving);
  // Without pauses the player's own stop is the sound's end, not the fragment's 8000, since a tick
  // ends the fragment. With fragments at pauses, below, the two ends agree.
  EXPECT_EQ(where->stopsAtMs, 20000);
  rig.transport.PlayStop();
  EXPECT_FALSE(rig.transport.CurrentFragment());
  EXPECT_FALSE(rig.transport.Locate()->moving);
  // 19000 + 3000 would be 22000, so the end is cut to the sound's length.
  rig.transport.GoTo(19000);
  EXPECT_EQ(rig.transport.CurrentFragment()->endMs, 20000) << "not past the end";

  TransportRig placed;
  placed.view.SetSetting(Setting::Play, "2");
  placed.analysis.Finds({{1200, 1400}, {3200, 3600}});
  placed.transport.SetFragmentsAtPauses(true);
  placed.Open("a.wav", 20000);
  placed.transport.GoTo(1300);
  ASSERT_TRUE(placed.transport.CurrentFragment());
  EXPECT_EQ(placed.transport.CurrentFragment()->beginMs, 1300);
  // The end falls in the middle of the pause from 3200 to 3600.
  EXPECT_EQ(placed.transport.CurrentFragment()->endMs, 3400);
  EXPECT_EQ(placed.transport.Locate()->stopsAtMs, 3400);
}

}  // namespace
}  // namespace mirelda::testing
