#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "player/SampleTimeline.h"

namespace mirelda {
namespace {

// At 48 kHz, so a millisecond is 48 samples. Each block is 480 samples.
TEST(SampleTimelineTest, BlocksGoWhereTheirTimeStampsPutThem) {
  struct Case {
    const char* what;
    std::vector<std::int64_t> starts;  // of the blocks, in turn
    std::int64_t silenceBeforeLast;
    std::size_t keptOfLast;
  };
  const std::vector<Case> cases{
      {"the first block at zero", {0}, 0, 480},
      {"blocks that follow on", {0, 480, 960}, 0, 480},
      {"blocks without time stamps follow on", {0, -1, -1}, 0, 480},
      // A sound track that starts after its film does.
      {"the first block later", {24'000}, 24'000, 480},
      {"a gap between blocks", {0, 480, 1480}, 520, 480},
      {"an overlap with the last block", {0, 480, 800}, 0, 320},
      {"a block wholly inside what came before", {0, 480, 0}, 0, 0},
      {"jitter under a millisecond is no gap", {0, 520}, 0, 480},
      {"nor is it an overlap", {0, 440}, 0, 480},
  };
  const std::vector<float> block(480, 0.5f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SampleTimeline timeline(48000);
    SampleTimeline::Placed placed;
    for (const std::int64_t start : c.starts) placed = timeline.Place(start, block);
    EXPECT_EQ(placed.silenceBefore, c.silenceBeforeLast);
    EXPECT_EQ(placed.samples.size(), c.keptOfLast);
    // What is left out of a block is its beginning.
    if (!placed.samples.empty()) {
      EXPECT_EQ(placed.samples.data() + placed.samples.size(), block.data() + block.size());
    }
  }
}

// What each block adds moves the time line on: after a gap, the next block
// follows on from the end of the one placed after the gap.
TEST(SampleTimelineTest, PlacedSoundAdvancesTheTimeLine) {
  SampleTimeline timeline(48000);
  const std::vector<float> block(480, 0.5f);
  timeline.Place(0, block);
  EXPECT_EQ(timeline.Place(4800, block).silenceBefore, 4320);
  EXPECT_EQ(timeline.Place(5280, block).silenceBefore, 0);
  EXPECT_EQ(timeline.Place(5280 + 240, block).samples.size(), 240u);
  EXPECT_EQ(timeline.Place(-1, block).silenceBefore, 0);
  EXPECT_EQ(timeline.Place(6480, block).silenceBefore, 0);
}

}  // namespace
}  // namespace mirelda
