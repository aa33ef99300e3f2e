#include <gtest/gtest.h>

#include <cmath>

#include "player/GstAudioPlayer.h"
#include "tests/player/PlayerFiles.h"
#include "tests/player/PlayerTestSupport.h"

namespace mirelda::test {
namespace {

constexpr long kPerMs = kProbeRate / 1000;

// Stop, a new start and Play: the sound that comes out of the player's
// pipeline must begin at the start asked for. The played samples are found
// in the file's own plain decode by cross-correlation.
TEST(JumpAccuracyTest, SoundAfterAJumpStartsAtTheTarget) {
  struct Case {
    const char* format;
    double toleranceMs;
  };
  // The reference decode goes through the same MP3 parser and decoder as
  // the player, so a jump that starts from a misplaced frame would show as a
  // whole frame (24 ms): the files that test where frames lie behind a tag,
  // and the trimming of a gapless file, are held to less than that.
  const Case cases[]{{"wav", 1},      {"flac", 1},      {"vorbis", 1},    {"opus", 1},
                     {"mp3-xing", 30}, {"mp3-plain", 30}, {"mp3-id3", 5},   {"mp3-gapless", 5},
                     {"m4a", 30}};
  UseProbeSink();
  GstAudioPlayer player;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    const std::string path = PlayerFiles::Get().Of(c.format);
    const std::vector<float> reference = DecodeWhole(path);
    OpenFile(player, path);
    for (std::int32_t target : {0, 437, 1234, 2718}) {
      SCOPED_TRACE(target);
      const std::optional<double> errorMs = LandingErrorMs(player, reference, target, 2400, 60);
      ASSERT_TRUE(errorMs);
      EXPECT_LE(*errorMs, c.toleranceMs) << "landed " << *errorMs << " ms off";
    }
  }
}

// At other speeds the stretcher's first stretch of output is the recording
// itself, from the target on; a short excerpt of it is found in the file as
// above.
TEST(JumpAccuracyTest, JumpsLandOnTheTargetAtOtherSpeeds) {
  UseProbeSink();
  GstAudioPlayer player;
  const std::string path = PlayerFiles::Get().Of("wav");
  const std::vector<float> reference = DecodeWhole(path);
  OpenFile(player, path);
  for (const int speed : {50, 150}) {
    SCOPED_TRACE(testing::Message() << "speed " << speed);
    player.SetSpeed(speed);
    for (std::int32_t target : {437, 2718, 1234}) {
      SCOPED_TRACE(target);
      const std::optional<double> errorMs = LandingErrorMs(player, reference, target, 10 * kPerMs, 60);
      ASSERT_TRUE(errorMs);
      EXPECT_LE(*errorMs, 1) << "landed " << *errorMs << " ms off";
    }
  }
}

// The speed changes how fast the words come, not how high they sound: a
// 1 kHz tone at half speed is still 1 kHz, and half as much of it is heard.
TEST(JumpAccuracyTest, SpeedKeepsThePitch) {
  UseProbeSink();
  const std::string path = PlayerFiles::Get().Scratch("tone-1k.wav");
  RunToEnd("audiotestsrc wave=sine freq=1000 samplesperbuffer=4800 num-buffers=50 ! "
           "audio/x-raw,rate=48000,channels=1 ! wavenc ! filesink name=out",
           path);
  GstAudioPlayer player;
  OpenFile(player, path);
  player.SetSpeed(50);
  player.Play();
  ASSERT_TRUE(WaitUntil([] { return PlayedCount() >= static_cast<std::size_t>(kProbeRate); }));
  const std::int32_t position = player.Position();
  player.Stop();
  const std::vector<float> heard = PlayedSamples();
  int crossings = 0;
  for (std::size_t i = 1; i < static_cast<std::size_t>(kProbeRate); ++i)
    crossings += (heard[i - 1] < 0) != (heard[i] < 0);
  EXPECT_NEAR(crossings / 2.0, 1000, 20);
  EXPECT_NEAR(position, 500, 60);
}

}  // namespace
}  // namespace mirelda::test
