#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "player/MonoDownmix.h"

namespace mirelda {
namespace {

// Every rate comes down to a whole rate, so the time line does not drift,
// and to no less than 11025 Hz unless it started lower.
TEST(MonoDownmixTest, FactorKeepsAWholeRateOfAtLeast11025Hz) {
  struct Case {
    int rate;
    int factor;
  };
  for (const Case c : {Case{8000, 1}, {11025, 1}, {16000, 1}, {22050, 2}, {24000, 2}, {32000, 2}, {44100, 4},
                       {48000, 4}, {88200, 8}, {96000, 8}, {192000, 16}, {37800, 3}, {47999, 1}}) {
    SCOPED_TRACE(c.rate);
    const int factor = MonoDownmix::FactorFor(c.rate);
    EXPECT_EQ(c.rate % factor, 0);
    EXPECT_TRUE(factor == 1 || c.rate / factor >= 11025);
    EXPECT_EQ(factor, c.factor);
  }
}

// However the decoder cuts the stream into blocks, the same samples come
// out: a group of frames cut at a block's end is completed by the next.
TEST(MonoDownmixTest, BlocksOfAnySizeGiveTheSameSamples) {
  constexpr int kChannels = 2;
  constexpr int kFactor = 4;
  std::mt19937 random(3);
  std::uniform_int_distribution<int> value(-32768, 32767);
  std::vector<std::int16_t> interleaved(2 * 4410);
  for (std::int16_t& sample : interleaved) sample = static_cast<std::int16_t>(value(random));

  MonoDownmix whole(kChannels, kFactor);
  std::vector<float> expected;
  whole.Mix(interleaved, expected);
  ASSERT_EQ(expected.size(), 4410u / kFactor);

  MonoDownmix cut(kChannels, kFactor);
  std::vector<float> got;
  std::vector<float> block;
  std::uniform_int_distribution<std::size_t> frames(0, 37);
  for (std::size_t at = 0; at < interleaved.size();) {
    const std::size_t count = std::min(kChannels * frames(random), interleaved.size() - at);
    cut.Mix(std::span(interleaved).subspan(at, count), block);
    got.insert(got.end(), block.begin(), block.end());
    at += count;
  }
  EXPECT_EQ(got, expected);
  EXPECT_EQ(cut.Pending(), 4410 % kFactor);
}

TEST(MonoDownmixTest, EachSampleIsTheMeanOfItsFramesAcrossChannels) {
  MonoDownmix stereo(2, 2);
  std::vector<float> out;
  // Full scale in 16 bits is 1; opposite channels cancel.
  stereo.Mix(std::vector<std::int16_t>{16384, 16384, 16384, 16384, 8192, -8192, 32767, -32767}, out);
  EXPECT_EQ(out, (std::vector<float>{0.5f, 0.0f}));
  MonoDownmix floats(3, 1);
  floats.Mix(std::vector<float>{0.3f, 0.6f, 0.0f}, out);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_FLOAT_EQ(out[0], 0.3f);
}

}  // namespace
}  // namespace mirelda
