#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "player/GstAudioPlayer.h"
#include "tests/player/OverfullSink.h"
#include "tests/player/PlayerFiles.h"
#include "tests/player/PlayerTestSupport.h"
#include "tests/player/SoundFiles.h"

namespace mirelda::test {
namespace {

// Reads the position every 20 ms for `ms`, as the window's strip does, and
// returns the largest step back it saw.
int LargestStepBackWhileReading(GstAudioPlayer& player, int ms) {
  int largest = 0;
  std::int32_t last = player.Position();
  for (int waited = 0; waited < ms; waited += 20) {
    SleepMs(20);
    const std::int32_t now = player.Position();
    largest = std::max(largest, last - now);
    last = now;
  }
  return largest;
}

// An output that claims to hold far more than it was built for gets a new
// stream and plays on from where it was; one that holds what it should is
// left alone.
TEST(OverfullOutput, GetsAStreamMadeAnewAndPlaysOnWhereItWas) {
  RegisterOverfullSink();
  setenv("MIRELDA_AUDIO_SINK", kOverfullSinkDescription, 1);
  GstAudioPlayer player;
  const std::string path = PlayerFiles::Get().Scratch("ten-seconds.wav");
  MakeNoiseFile(path, FormatNamed("wav"), 10);
  OpenFile(player, path);
  player.Play();
  ASSERT_TRUE(WaitUntil([&] { return player.Position() > 0; }));
  const int streams = StreamsMade();
  EXPECT_EQ(LargestStepBackWhileReading(player, 1500), 0);
  EXPECT_EQ(StreamsMade(), streams) << "a stream made anew that held what it should";

  OverfillStream();
  const std::int32_t overfilledAt = player.Position();
  EXPECT_LE(LargestStepBackWhileReading(player, 1500), 50);
  EXPECT_EQ(StreamsMade(), streams + 1);
  EXPECT_FALSE(player.TakeFailure());
  // Playing on from where it was, at the pace of the sound.
  const std::int32_t renewedAt = player.Position();
  SleepMs(500);
  EXPECT_GT(player.Position(), renewedAt + 300);
  EXPECT_GT(renewedAt, overfilledAt);
  unsetenv("MIRELDA_AUDIO_SINK");
}

}  // namespace
}  // namespace mirelda::test
