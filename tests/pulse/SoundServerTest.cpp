#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <memory>

#include "common/Error.h"
#include "player/GstAudioPlayer.h"
#include "tests/player/PlayerTestSupport.h"
#include "tests/pulse/PrivatePulse.h"

namespace mirelda::test {
namespace {

constexpr std::int64_t kMs = 1'000'000;
#ifdef MIRELDA_SANITIZED_BUILD
constexpr std::int64_t kOnTimeMs = 100;
#else
constexpr std::int64_t kOnTimeMs = 50;
#endif

// Through a real sound server: the sound must start when Play is pressed
// and be heard for as long as the position says it played, however long
// the file sat open before.
class SoundServerTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    unsetenv("MIRELDA_AUDIO_SINK");
    pulse_ = new PrivatePulse;
    tone_ = new TempDir;
    RunToEnd("audiotestsrc wave=sine freq=440 volume=0.5 samplesperbuffer=4800 num-buffers=200 ! "
             "audio/x-raw,rate=48000,channels=1 ! wavenc ! filesink name=out",
             tone_->File("tone.wav"));
  }
  static void TearDownTestSuite() {
    delete tone_;
    delete pulse_;
  }
  void SetUp() override {
    if (!pulse_->Running()) GTEST_SKIP() << "no private sound server: " << pulse_->WhyNot();
    monitor_ = std::make_unique<MonitorRecording>();
  }

  static PrivatePulse* pulse_;
  static TempDir* tone_;
  std::unique_ptr<MonitorRecording> monitor_;
  GstAudioPlayer player_;
};

PrivatePulse* SoundServerTest::pulse_ = nullptr;
TempDir* SoundServerTest::tone_ = nullptr;

TEST_F(SoundServerTest, SoundStartsOnPlayWhateverTheWaitAfterOpening) {
  for (const int waitMs : {0, 2000, 10000}) {
    SCOPED_TRACE(testing::Message() << "opened " << waitMs << " ms before Play");
    OpenFile(player_, tone_->File("tone.wav"));
    SleepMs(waitMs);
    const std::int64_t pressed = MonotonicNs();
    player_.Play();
    SleepMs(1000);
    const std::int32_t midway = player_.Position();
    SleepMs(2000);
    const std::int64_t stopped = MonotonicNs();
    player_.Stop();
    const std::int32_t position = player_.Position();
    SleepMs(300);  // what was played reaches the monitor

    const std::optional<std::int64_t> first = monitor_->FirstSoundAfter(pressed);
    const std::optional<std::int64_t> last = monitor_->LastSoundBefore(stopped + 200 * kMs);
    ASSERT_TRUE(first && last);
    std::printf("opened %5d ms before Play: heard after %3lld ms, for %lld ms; position %d\n", waitMs,
                static_cast<long long>((*first - pressed) / kMs), static_cast<long long>((*last - *first) / kMs),
                position);
    EXPECT_LT((*first - pressed) / kMs, kOnTimeMs);
    EXPECT_NEAR(midway, 1000, 100);
    // Heard for as long as the player says it played.
    EXPECT_NEAR((*last - *first) / kMs, position, 60);
    EXPECT_NEAR(position, 3000, 100);
  }
}

// A sound server that crashes or restarts under a playing sound: one clear
// error, the position kept, and Play works again once the server is back.
TEST_F(SoundServerTest, LosingTheSoundServerStopsPlaybackUntilItIsBack) {
  OpenFile(player_, tone_->File("tone.wav"));
  player_.Play();
  SleepMs(1000);
  pulse_->Kill();

  std::optional<PlayerFailure> lost;
  WaitUntil([&] { return (lost = player_.TakeFailure()).has_value(); }, 3000);
  ASSERT_TRUE(lost);
  std::printf("lost: %s\n", lost->message.c_str());
  EXPECT_EQ(lost->message.rfind("The sound output was lost", 0), 0u) << lost->message;
  EXPECT_TRUE(lost->outputLost);
  const std::int32_t kept = player_.Position();
  std::printf("position kept at %d ms\n", kept);
  EXPECT_GE(kept, 900);
  EXPECT_LE(kept, 1500);
  SleepMs(500);
  EXPECT_EQ(player_.Position(), kept);

  for (int press = 0; press < 2; ++press) {
    const std::string gone = MessageOf([&] { player_.Play(); });
    std::printf("still gone: %s\n", gone.c_str());
    EXPECT_EQ(gone.rfind("The sound output", 0), 0u) << gone;
    EXPECT_EQ(player_.Position(), kept);
  }

  ASSERT_TRUE(pulse_->Start()) << pulse_->WhyNot();
  monitor_ = std::make_unique<MonitorRecording>();
  SleepMs(300);
  const std::int64_t pressed = MonotonicNs();
  player_.Play();
  SleepMs(1000);
  const std::int64_t stopped = MonotonicNs();
  player_.Stop();
  SleepMs(300);
  // This Play builds the sound's pipeline anew, so it may take longer to be
  // heard than an ordinary one; what is heard must match the position.
  const std::optional<std::int64_t> first = monitor_->FirstSoundAfter(pressed);
  const std::optional<std::int64_t> last = monitor_->LastSoundBefore(stopped + 200 * kMs);
  ASSERT_TRUE(first && last);
  EXPECT_LT((*first - pressed) / kMs, 500);
  EXPECT_NEAR((*last - *first) / kMs, player_.Position() - kept, 60);
  EXPECT_GT(player_.Position() - kept, 500);
}

}  // namespace
}  // namespace mirelda::test
