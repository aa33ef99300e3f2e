// Where the sound is heard across the fragment cycle's jumps, through a real
// sound server: each play heard up to where the position said it stopped,
// the next heard from where the counters sent it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "playback/ForwardingPlayer.h"
#include "playback/Transport.h"
#include "player/GstAudioPlayer.h"
#include "tests/player/PlayerTestSupport.h"
#include "tests/pulse/HeardJumps.h"
#include "tests/pulse/PrivatePulseSuite.h"
#include "tests/support/FakeTransportView.h"

namespace mirelda::test {
namespace {

constexpr std::int64_t kNsPerMs = 1'000'000;
constexpr double kJumpToleranceMs = 20;

double MedianOf(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// At normal speed every jump is heard as counted. The time stretcher plays
// the recording in strides of some tens of milliseconds, each at the
// recording's own pace, so a single edge heard at another speed lies
// anywhere within a stride: there the jumps must be heard as counted on the
// whole.
void ExpectHeardAsCounted(const std::optional<std::vector<double>>& heard, int speed) {
  ASSERT_TRUE(heard) << "a play was not heard";
  const std::vector<double>& errors = *heard;
  ASSERT_FALSE(errors.empty());
  if (speed == 100) {
    for (const double error : errors) EXPECT_LE(std::abs(error), kJumpToleranceMs);
  } else {
    EXPECT_LE(std::abs(MedianOf(errors)), kJumpToleranceMs);
  }
}

class HeardJumpsTest : public PrivatePulseSuite<::testing::TestWithParam<std::tuple<std::string, int>>> {
 protected:
  static std::string NoiseFile(const std::string& formatName) {
    const std::string path = dir_->File("noise-" + formatName + FormatNamed(formatName).extension);
    MakeNoiseFile(path, FormatNamed(formatName), 20);
    return path;
  }
};

// The player jumped as the cycle jumps with Cycles 2: back by the fragment
// for the replay, then back by the overlap for the next fragment.
TEST_P(HeardJumpsTest, EveryPlayIsHeardFromWhereItWasSentToWhereItStopped) {
  const auto& [formatName, speed] = GetParam();
  const std::string path = NoiseFile(formatName);
  const std::vector<float> file = DecodeWhole(path);
  GstAudioPlayer player;
  OpenFile(player, path);
  player.SetSpeed(speed);
  MonitorRecording monitor;
  SleepMs(300);

  const std::vector<Played> plays = PlayAsTheCycleJumps(player, speed);

  ASSERT_EQ(monitor.Gaps(), 0) << "the recording lost sound, so it cannot tell where a play was heard";
  ExpectHeardAsCounted(HeardJumpErrors(monitor, file, plays, formatName + " " + std::to_string(speed) + "%"), speed);
}

// The sanitizers watch our own code, which is the same in every format and
// at every speed; what is heard in each is judged in the plain build, where
// these real-time runs, which nothing else may run beside, take a third of
// the time.
#ifdef MIRELDA_SANITIZED_BUILD
const auto kFormats = ::testing::Values("wav");
const auto kSpeeds = ::testing::Values(100);
#else
const auto kFormats = ::testing::Values("wav", "mp3-plain");
const auto kSpeeds = ::testing::Values(100, 50, 200);
#endif

INSTANTIATE_TEST_SUITE_P(Speeds, HeardJumpsTest, ::testing::Combine(kFormats, kSpeeds),
                         [](const auto& info) {
                           std::string name = std::get<0>(info.param) + "_" + std::to_string(std::get<1>(info.param));
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

// Notes each play the fragment cycle starts and where the sound stood when
// the cycle stopped it.
class PlayLog final : public ForwardingPlayer {
 public:
  using ForwardingPlayer::ForwardingPlayer;
  std::vector<Played> plays;

  void SetStartPosition(std::int32_t position) override {
    target_ = position;
    ForwardingPlayer::SetStartPosition(position);
  }
  void Play() override {
    if (playing_) Stop();
    plays.push_back({target_.value_or(ForwardingPlayer::Position()), 0, MonotonicNs()});
    target_.reset();
    ForwardingPlayer::Play();
    playing_ = true;
  }
  void Stop() override {
    if (playing_) plays.back().stoppedAt = ForwardingPlayer::Position();
    playing_ = false;
    ForwardingPlayer::Stop();
  }

 private:
  std::optional<std::int32_t> target_;
  bool playing_ = false;
};

// The same through the fragment cycle itself, ticking in real time, with
// its pause stopping the player at every tick.
TEST_F(HeardJumpsTest, TheCycleIsHeardWhereItsCountersSay) {
#ifdef MIRELDA_SANITIZED_BUILD
  GTEST_SKIP() << "heard in the plain build; the cycle's own code runs under the sanitizers in the playback tests";
#endif
  const std::string path = NoiseFile("wav");
  const std::vector<float> file = DecodeWhole(path);
  GstAudioPlayer gstPlayer;
  PlayLog player(gstPlayer);
  mirelda::testing::FakeTransportView view;
  view.SetSetting(Setting::Play, "2");
  view.SetSetting(Setting::Cycles, "2");
  view.SetSetting(Setting::ShiftBack, "1");
  view.SetSetting(Setting::Pause, "1");
  Transport transport(player, view);
  transport.OpenSound(path);
  MonitorRecording monitor;
  SleepMs(300);

  // Two fragments played twice each (three ticks of play and one of pause
  // each), and the first play of the third.
  transport.PlayStop();
  for (int tick = 0; tick < 4 * 4 + 2; ++tick) {
    SleepMs(transport.NextTickMs());
    transport.Tick();
  }
  transport.PlayStop();
  SleepMs(300);

  ASSERT_EQ(player.plays.size(), 5u);
  ASSERT_EQ(monitor.Gaps(), 0) << "the recording lost sound, so it cannot tell where a play was heard";
  ExpectHeardAsCounted(HeardJumpErrors(monitor, file, player.plays, "cycle"), 100);
  // The pause between plays is a tick of the user's time.
  for (std::size_t i = 1; i < player.plays.size(); ++i) {
    const std::int64_t silence =
        monitor.LongestSilence(player.plays[i - 1].pressedNs, player.plays[i].pressedNs + 200 * kNsPerMs, kHeardLevel);
    std::printf("cycle: pause before play %zu heard for %lld ms\n", i, static_cast<long long>(silence / kNsPerMs));
    EXPECT_NEAR(silence / kNsPerMs, 1000, 50);
  }
}

}  // namespace
}  // namespace mirelda::test
