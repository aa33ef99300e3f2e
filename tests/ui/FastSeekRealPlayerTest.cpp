#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "player/GstAudioPlayer.h"
#include "playback/Transport.h"
#include "tests/support/FakeTransportView.h"
#include "tests/ui/WavFile.h"

namespace mirelda {
namespace {

// Fast forward with the real player: each tick at level 2 jumps 15 seconds
// on, and the sound plays on from where the jumps left it.
TEST(FastSeekRealPlayerTest, LevelTwoForThreeTicksMovesAboutFortyFiveSeconds) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string path = dir.filePath(QStringLiteral("long.wav")).toStdString();
  testing::WriteToneWav(path, 90000);

  GstAudioPlayer player;
  testing::FakeTransportView view;
  Transport transport(player, view);
  view.OnSliderChange([&] { transport.SliderChanged(); });

  transport.OpenSound(path);
  transport.PlayStop();
  transport.Forward();
  transport.Forward();
  const std::int32_t before = player.Position();
  for (int tick = 0; tick < 3; ++tick) {
    transport.Tick();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  const std::int32_t afterJumps = player.Position();
  EXPECT_GE(afterJumps - before, 45000);
  EXPECT_LE(afterJumps - before, 46000);
  EXPECT_EQ(view.PlayCaption(), "Stop");
  EXPECT_EQ(view.SliderPosition() / 1000, afterJumps / 1000);

  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  EXPECT_GT(player.Position(), afterJumps + 200);
}

}  // namespace
}  // namespace mirelda
