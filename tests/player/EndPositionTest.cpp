// Plays that end short of the end of the sound (SetEndPosition), heard
// through the probe sink: the sound stops at the end asked for, the
// position stays there, and the next play goes on from there.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "player/GstAudioPlayer.h"
#include "tests/player/PlayerFiles.h"
#include "tests/player/PlayerTestSupport.h"

namespace mirelda::test {
namespace {

constexpr long kPerMs = kProbeRate / 1000;
constexpr std::int32_t kLengthMs = PlayerFiles::kSeconds * 1000;
constexpr int kSpeeds[] = {100, 150};
// Under AddressSanitizer a play starts later and the sink's clock runs on;
// the bounds only end the waits.
constexpr int kPlayBoundMs = 5000;
// At other speeds the stretcher leaves out its last, unfinished stretch of
// output (30 ms at most) when the stream ends.
constexpr double kStretcherTailMs = 35;

double HeardToleranceMs(int speed) { return speed == 100 ? 3 : kStretcherTailMs; }

double MsOf(std::size_t samples) { return static_cast<double>(samples) / kPerMs; }

class EndPositionTest : public testing::Test {
 protected:
  void SetUp() override {
    UseProbeSink();
    OpenFile(player, path);
  }

  // Plays from `start` with an end, until the sound has stopped for good.
  void PlayUntilSilent(std::int32_t start, std::int32_t end) {
    ResetProbe();
    player.SetStartPosition(start);
    player.SetEndPosition(end);
    player.Play();
    ASSERT_TRUE(WaitUntil([&] { return player.Position() == std::min(end, kLengthMs); }, kPlayBoundMs));
    WaitUntilSilent();
  }

  static void WaitUntilSilent() {
    for (std::size_t before = PlayedCount();; before = PlayedCount()) {
      SleepMs(150);
      if (PlayedCount() == before) return;
    }
  }

  // Where in the file the heard stretch [fromSample, fromSample + 10 ms)
  // came from, searched 100 ms either side of `expectedMs`; in ms.
  double SourceOf(const std::vector<float>& heard, std::size_t fromSample, double expectedMs) const {
    const std::vector<float> excerpt(heard.begin() + static_cast<long>(fromSample),
                                     heard.begin() + static_cast<long>(fromSample + 10 * kPerMs));
    return static_cast<double>(Locate(reference, excerpt, std::lround(expectedMs * kPerMs), 100 * kPerMs)) / kPerMs;
  }

  const std::string path = PlayerFiles::Get().Of("wav");
  const std::vector<float> reference = DecodeWhole(path);
  GstAudioPlayer player;
};

// At 150 % the stretcher's output holds pieces of the recording a few tens
// of milliseconds long: the sound heard is two thirds as long, begins at the
// start, and holds nothing from past the end, nor stops far before it.
TEST_F(EndPositionTest, SoundStopsAtTheEndAndThePositionStaysThere) {
  constexpr std::int32_t kStart = 500;
  constexpr std::int32_t kEnd = 1700;
  for (const int speed : kSpeeds) {
    SCOPED_TRACE(testing::Message() << "speed " << speed);
    player.SetSpeed(speed);
    PlayUntilSilent(kStart, kEnd);
    const std::vector<float> heard = PlayedSamples();
    const double heardMs = MsOf(heard.size());
    ASSERT_GT(heard.size(), static_cast<std::size_t>(20 * kPerMs));
    const double lastMs = SourceOf(heard, heard.size() - 10 * kPerMs, kEnd - 10);
    EXPECT_NEAR(SourceOf(heard, 0, kStart), kStart, 1);
    EXPECT_NEAR(heardMs, (kEnd - kStart) * 100.0 / speed, HeardToleranceMs(speed));
    if (speed == 100) {
      EXPECT_NEAR(lastMs + 10, kEnd, 3);
    } else {
      EXPECT_LE(lastMs + 10, kEnd + 3);
      EXPECT_GE(lastMs + 10, kEnd - 2 * kStretcherTailMs * speed / 100);
    }
    SleepMs(300);
    EXPECT_EQ(player.Position(), kEnd);
    EXPECT_EQ(PlayedCount(), heard.size());
  }
}

TEST_F(EndPositionTest, NextPlayWithoutAnEndGoesOnFromThereToTheEndOfTheSound) {
  constexpr std::int32_t kEnd = 1200;
  for (const int speed : kSpeeds) {
    SCOPED_TRACE(testing::Message() << "speed " << speed);
    player.SetSpeed(speed);
    PlayUntilSilent(400, kEnd);
    ResetProbe();
    player.Play();
    ASSERT_TRUE(WaitUntil([&] { return player.Position() == kLengthMs; }, kPlayBoundMs));
    WaitUntilSilent();
    const std::vector<float> heard = PlayedSamples();
    ASSERT_GT(heard.size(), static_cast<std::size_t>(20 * kPerMs));
    EXPECT_NEAR(SourceOf(heard, 0, kEnd), kEnd, 1);
    EXPECT_NEAR(MsOf(heard.size()), (kLengthMs - kEnd) * 100.0 / speed, HeardToleranceMs(speed));
  }
}

// Stop before the end acts as always; the end was the last play's alone.
TEST_F(EndPositionTest, StopBeforeTheEndStopsThereAndThePlayAfterRunsPastIt) {
  constexpr std::int32_t kEnd = 1500;
  for (const int speed : kSpeeds) {
    SCOPED_TRACE(testing::Message() << "speed " << speed);
    player.SetSpeed(speed);
    player.SetStartPosition(300);
    player.SetEndPosition(kEnd);
    player.Play();
    SleepMs(300);
    player.Stop();
    const std::int32_t stopped = player.Position();
    EXPECT_GT(stopped, 300);
    EXPECT_LT(stopped, kEnd);
    SleepMs(200);
    EXPECT_EQ(player.Position(), stopped);
    player.Play();
    EXPECT_TRUE(WaitUntil([&] { return player.Position() == kLengthMs; }, kPlayBoundMs));
  }
}

TEST_F(EndPositionTest, AnEndAtOrPastTheLengthPlaysToTheEnd) {
  constexpr std::int32_t kStart = kLengthMs - 600;
  for (const int speed : kSpeeds) {
    for (const std::int32_t end : {kLengthMs, kLengthMs + 500}) {
      SCOPED_TRACE(testing::Message() << "speed " << speed << ", end " << end);
      player.SetSpeed(speed);
      PlayUntilSilent(kStart, end);
      EXPECT_EQ(player.Position(), kLengthMs);
      EXPECT_NEAR(MsOf(PlayedCount()), (kLengthMs - kStart) * 100.0 / speed, HeardToleranceMs(speed));
    }
  }
}

}  // namespace
}  // namespace mirelda::test
