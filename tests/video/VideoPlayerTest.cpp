// The player decodes a video file's picture only while a window asks for
// it, and the picture it sends is the one at the sound's position, whether
// the video is turned on while stopped or while playing.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

#include "player/GstAudioPlayer.h"
#include "tests/player/SoundFiles.h"
#include "tests/video/ClockFilm.h"

namespace mirelda::test {
namespace {

using namespace std::chrono_literals;

bool WaitFor(const std::function<bool()>& condition) {
  const auto deadline = std::chrono::steady_clock::now() + 3s;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(5ms);
  }
  return true;
}

class VideoPlayerTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new TempDir;
    MakeClockFilm(dir_->File("clock.mkv"));
    MakeClockSound(dir_->File("clock.wav"));
  }
  static void TearDownTestSuite() { delete dir_; }

  void SetUp() override { setenv("MIRELDA_AUDIO_SINK", "fakesink sync=true", 1); }

  void Open(const std::string& name) {
    player_.SetFileName(dir_->File(name));
    player_.Open();
  }
  int LastSecondShown() { return log_.Frames().back().second; }

  static TempDir* dir_;
  GstAudioPlayer player_;
  FrameLog log_;
};

TempDir* VideoPlayerTest::dir_ = nullptr;

TEST_F(VideoPlayerTest, SendsThePictureAtThePositionOnlyWhileAsked) {
  Open("clock.mkv");
  player_.Seek(2500);
  player_.SetVideoOutput(&log_);
  ASSERT_TRUE(WaitFor([&] { return log_.Count() > 0; })) << "the still picture where the sound stands";
  EXPECT_EQ(LastSecondShown(), 2);
  EXPECT_EQ(player_.Position(), 2500) << "turning the picture on moves nothing";

  player_.Seek(4200);
  ASSERT_TRUE(WaitFor([&] { return LastSecondShown() == 4; })) << "a jump while stopped shows where it landed";

  player_.Play();
  ASSERT_TRUE(WaitFor([&] { return log_.Count() > 10; })) << "frames while playing";
  player_.SetVideoOutput(nullptr);
  const std::size_t whenTurnedOff = log_.Count();
  const std::int32_t positionThen = player_.Position();
  std::this_thread::sleep_for(300ms);
  EXPECT_EQ(log_.Count(), whenTurnedOff) << "no picture is decoded once nobody looks";
  EXPECT_GT(player_.Position(), positionThen + 200) << "the sound plays on through the change";

  const std::int32_t before = player_.Position();
  player_.SetVideoOutput(&log_);
  ASSERT_TRUE(WaitFor([&] { return log_.Count() > whenTurnedOff + 5; }));
  const std::int32_t after = player_.Position();
  // Turned on while playing, the picture goes on from the sound's second.
  EXPECT_GE(LastSecondShown(), (before - kFrameMs) / 1000);
  EXPECT_LE(LastSecondShown(), (after + kFrameMs) / 1000);
  player_.Stop();
}

TEST_F(VideoPlayerTest, SoundWithoutPictureSendsNone) {
  player_.SetVideoOutput(&log_);
  Open("clock.wav");
  EXPECT_GE(log_.NoPictures(), 1);
  player_.Play();
  std::this_thread::sleep_for(300ms);
  EXPECT_GT(player_.Position(), 0);
  EXPECT_EQ(log_.Count(), 0u);

  // The next file opened with the window still shown has its picture.
  Open("clock.mkv");
  ASSERT_TRUE(WaitFor([&] { return log_.Count() > 0; }));
  EXPECT_EQ(LastSecondShown(), 0);
  player_.SetVideoOutput(nullptr);
}

}  // namespace
}  // namespace mirelda::test
