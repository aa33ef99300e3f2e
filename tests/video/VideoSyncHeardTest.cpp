// The picture keeps step with the sound heard through a real sound server:
// the film shows its own second and sounds a tone of its own each second,
// so each change of picture must come with the change of tone, at Play,
// across a Skip while playing, and at half and double speed.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "player/GstAudioPlayer.h"
#include "tests/pulse/PrivatePulse.h"
#include "tests/video/ClockFilm.h"

namespace mirelda::test {
namespace {

constexpr std::int64_t kNsPerMs = 1'000'000;
constexpr std::int64_t kStepNs = 2 * kNsPerMs;
constexpr std::size_t kWindow = MonitorRecording::kRate / 100;  // 10 ms
// How far from a change of picture the change of tone is looked for.
constexpr std::int64_t kSearchNs = 400 * kNsPerMs;
// The first moments of a play from a stop: the still picture of where it
// starts is shown at once, before the sound is heard.
constexpr std::int64_t kStartNs = 300 * kNsPerMs;

// Power of one frequency in a window of samples (Goertzel).
double PowerAt(const std::vector<float>& samples, double frequency) {
  const double coefficient = 2 * std::cos(2 * M_PI * frequency / MonitorRecording::kRate);
  double previous = 0, beforeThat = 0;
  for (const float sample : samples) {
    const double current = sample + coefficient * previous - beforeThat;
    beforeThat = previous;
    previous = current;
  }
  return previous * previous + beforeThat * beforeThat - coefficient * previous * beforeThat;
}

// Which second's tone is heard around `atNs`; none in silence.
std::optional<int> SecondHeard(const MonitorRecording& monitor, std::int64_t atNs) {
  const std::vector<float> samples = monitor.Samples(atNs - 5 * kNsPerMs, kWindow);
  // A full tone at half scale has a power of (480 / 4)^2.
  constexpr double kHeard = 0.1 * 120 * 120;
  int best = -1;
  double bestPower = kHeard;
  for (int second = 0; second < kClockSeconds; ++second) {
    const double power = PowerAt(samples, ToneOfSecond(second));
    if (power > bestPower) {
      best = second;
      bestPower = power;
    }
  }
  return best < 0 ? std::nullopt : std::optional(best);
}

// When the tone changes from second `from` to `to`, near `nearNs`: the
// first moment of `to` after the last of `from`.
std::optional<std::int64_t> ToneChange(const MonitorRecording& monitor, int from, int to, std::int64_t nearNs) {
  std::optional<std::int64_t> lastFrom;
  for (std::int64_t at = nearNs - kSearchNs; at <= nearNs + kSearchNs; at += kStepNs) {
    const std::optional<int> heard = SecondHeard(monitor, at);
    if (heard == from) lastFrom = at;
    if (heard == to && lastFrom) return at;
  }
  return std::nullopt;
}

struct Phase {
  std::string name;
  int speed;
  std::int64_t pressedNs;
  bool fromStop;
};

void Sleep(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

class VideoSyncHeardTest : public ::testing::Test {
 protected:
  void SetUp() override {
#ifdef MIRELDA_SANITIZED_BUILD
    GTEST_SKIP() << "what is heard when is judged in the plain build";
#endif
    unsetenv("MIRELDA_AUDIO_SINK");
    pulse_ = std::make_unique<PrivatePulse>();
    if (!pulse_->Running()) GTEST_SKIP() << "no private sound server: " << pulse_->WhyNot();
    MakeClockFilm(dir_.File("clock.mkv"));
  }

  std::unique_ptr<PrivatePulse> pulse_;
  TempDir dir_;
};

TEST_F(VideoSyncHeardTest, EachChangeOfPictureComesWithItsChangeOfTone) {
  MonitorRecording monitor;
  GstAudioPlayer player;
  FrameLog frames;
  player.SetVideoOutput(&frames);
  player.SetFileName(dir_.File("clock.mkv"));
  player.Open();

  std::vector<Phase> phases;
  const auto play = [&](const std::string& name, int speed, std::int32_t from, int ms, bool fromStop) {
    player.SetSpeed(speed);
    player.SetStartPosition(from);
    phases.push_back({name, speed, MonotonicNs(), fromStop});
    player.Play();
    Sleep(ms);
  };
  play("Play", 100, 500, 1800, true);   // seconds 1 and 2 begin
  play("Skip", 100, 3700, 600, false);  // jumps from 2 to 3 while playing, 4 begins
  player.Stop();
  play("50 %", 50, 1700, 1000, true);   // 2 begins after 0.6 s
  player.Stop();
  play("200 %", 200, 2600, 1300, true);  // 3, 4 and 5 begin
  player.Stop();
  Sleep(300);
  ASSERT_EQ(monitor.Gaps(), 0);

  const std::vector<FrameLog::Shown> shown = frames.Frames();
  int measured = 0;
  for (std::size_t i = 1; i < shown.size(); ++i) {
    if (shown[i].second == shown[i - 1].second) continue;
    const std::int64_t pictureNs = shown[i].atNs;
    const Phase* phase = nullptr;
    for (const Phase& p : phases)
      if (p.pressedNs <= pictureNs) phase = &p;
    if (!phase || (phase->fromStop && pictureNs - phase->pressedNs < kStartNs)) continue;
    const std::optional<std::int64_t> toneNs =
        ToneChange(monitor, shown[i - 1].second, shown[i].second, pictureNs);
    ASSERT_TRUE(toneNs) << phase->name << ": no change of tone heard from second " << shown[i - 1].second << " to "
                        << shown[i].second;
    const double lateMs = double(pictureNs - *toneNs) / kNsPerMs;
    // One frame of the film lasts 40 ms of the recording, shorter or
    // longer in real time at other speeds.
    const double frameMs = double(kFrameMs) * 100 / phase->speed;
    std::printf("%-6s picture %d -> %d %+7.1f ms after the tone (one frame: %.0f ms)\n", phase->name.c_str(),
                shown[i - 1].second, shown[i].second, lateMs, frameMs);
    EXPECT_LE(std::abs(lateMs), frameMs) << phase->name << ": second " << shown[i].second;
    ++measured;
  }
  EXPECT_GE(measured, 7) << "two at Play, two at Skip, one at half speed, two at double speed";
}

}  // namespace
}  // namespace mirelda::test
