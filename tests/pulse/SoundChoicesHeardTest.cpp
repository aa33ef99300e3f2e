// The sound choices as a listener hears them through a real sound server:
// louder by the chosen decibels and never clipped, one channel on both
// ears, Play stepping back after a stop, and jumps still heard where the
// counters say with every filter on. Each choice is changed while the sound
// plays, and the change leaves no gap.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "playback/ForwardingPlayer.h"
#include "playback/Transport.h"
#include "player/GstAudioPlayer.h"
#include "tests/player/PlayerTestSupport.h"
#include "tests/pulse/HeardJumps.h"
#include "tests/pulse/PrivatePulseSuite.h"
#include "tests/support/FakeTransportView.h"
#include "tests/support/WavHeader.h"

namespace mirelda::test {
namespace {

constexpr std::int64_t kNsPerMs = 1'000'000;
constexpr int kRate = 48000;
// A change of filters may lose what the old ones held, some milliseconds.
constexpr std::int64_t kLongestGapMs = 50;

// `seconds` of a sine on each side, amplitudes of full scale.
void WriteTones(const std::string& path, int seconds, double leftHz, double leftAmplitude, double rightHz,
                double rightAmplitude) {
  const auto frames = static_cast<std::uint32_t>(seconds * kRate);
  std::ofstream out(path, std::ios::binary);
  mirelda::testing::WriteWavHeader(out, kRate, 2, frames * 4);
  for (std::uint32_t i = 0; i < frames; ++i) {
    for (const auto& [hz, amplitude] : {std::pair{leftHz, leftAmplitude}, std::pair{rightHz, rightAmplitude}}) {
      const double value = amplitude * std::sin(2 * std::numbers::pi * hz * i / kRate);
      const auto sample = static_cast<std::int16_t>(std::lround(std::clamp(value, -1.0, 1.0) * 32767));
      out.put(static_cast<char>(sample & 0xff));
      out.put(static_cast<char>((sample >> 8) & 0xff));
    }
  }
}

double LevelDb(const std::vector<float>& samples) {
  double sum = 0;
  for (const float sample : samples) sum += double{sample} * sample;
  return 10 * std::log10(sum / static_cast<double>(samples.size()) + 1e-20);
}

float Peak(const std::vector<float>& samples) {
  float peak = 0;
  for (const float sample : samples) peak = std::max(peak, std::abs(sample));
  return peak;
}

// The frequency of a steady tone, from how often it crosses zero upwards.
double ToneHz(const std::vector<float>& samples) {
  int crossings = 0;
  for (std::size_t i = 1; i < samples.size(); ++i) crossings += samples[i - 1] < 0 && samples[i] >= 0;
  return crossings * double{kRate} / static_cast<double>(samples.size());
}

SoundChoices Louder(int db) {
  SoundChoices choices;
  choices.louderDb = db;
  return choices;
}

SoundChoices Channel(ChannelChoice channel) {
  SoundChoices choices;
  choices.channels = channel;
  return choices;
}

// 300 ms of sound heard from `fromNs` on.
std::vector<float> Heard(const MonitorRecording& monitor, std::int64_t fromNs) {
  return monitor.Samples(fromNs, kRate * 3 / 10);
}

class SoundChoicesHeardTest : public PrivatePulseSuite<> {};

// The first change builds the sound anew with filters, the second swaps the
// filters in the flowing sound; neither may be heard as a gap.
TEST_F(SoundChoicesHeardTest, LouderRaisesAQuietRecordingByTheChosenDecibelsAndNeverClipsALoudOne) {
#ifdef MIRELDA_SANITIZED_BUILD
  GTEST_SKIP() << "heard in the plain build; the filters' own code is GStreamer's";
#endif
  struct Case {
    const char* name;
    double amplitude;
  };
  for (const Case& c : {Case{"quiet", 0.03}, Case{"full scale", 1.0}}) {
    SCOPED_TRACE(c.name);
    const std::string path = dir_->File(std::string(c.name) + ".wav");
    WriteTones(path, 6, 440, c.amplitude, 440, c.amplitude);
    GstAudioPlayer player;
    OpenFile(player, path);
    MonitorRecording monitor;
    SleepMs(300);

    player.SetStartPosition(500);
    player.Play();
    SleepMs(700);
    const std::int64_t plainNs = MonotonicNs() - 400 * kNsPerMs;
    const std::int64_t firstChangeNs = MonotonicNs();
    player.SetSoundChoices(Louder(12));
    SleepMs(700);
    const std::int64_t louderNs = MonotonicNs() - 400 * kNsPerMs;
    const std::int64_t secondChangeNs = MonotonicNs();
    player.SetSoundChoices(Louder(6));
    SleepMs(700);
    const std::int64_t lessNs = MonotonicNs() - 400 * kNsPerMs;
    player.Stop();
    SleepMs(200);

    ASSERT_EQ(monitor.Gaps(), 0) << "the recording lost sound, so it cannot tell what was heard";
    const std::vector<float> plain = Heard(monitor, plainNs);
    const std::vector<float> louder = Heard(monitor, louderNs);
    const double rise = LevelDb(louder) - LevelDb(plain);
    std::printf("%s: %.1f dB louder, peak %.4f of full scale\n", c.name, rise, Peak(louder));
    const double lessRise = LevelDb(Heard(monitor, lessNs)) - LevelDb(plain);
    std::printf("%s: then %.1f dB louder\n", c.name, lessRise);
    if (c.amplitude < 0.5) {
      EXPECT_NEAR(rise, 12, 1);
      EXPECT_NEAR(lessRise, 6, 1);
    } else {
      EXPECT_GT(rise, 0);
    }
    EXPECT_LT(Peak(louder), 0.97f) << "a boosted sample reached full scale";
    for (const std::int64_t changeNs : {firstChangeNs, secondChangeNs}) {
      const std::int64_t gap = monitor.LongestSilence(changeNs - 100 * kNsPerMs, changeNs + 300 * kNsPerMs, 0.001f);
      std::printf("%s: longest silence around a change %lld ms\n", c.name, static_cast<long long>(gap / kNsPerMs));
      EXPECT_LE(gap / kNsPerMs, kLongestGapMs);
    }
  }
}

// 440 Hz on the left, 880 Hz on the right; a mono file has nothing to pick.
TEST_F(SoundChoicesHeardTest, OneChannelIsHeardOnBothSides) {
#ifdef MIRELDA_SANITIZED_BUILD
  GTEST_SKIP() << "heard in the plain build; the filters' own code is GStreamer's";
#endif
  const std::string path = dir_->File("left-right.wav");
  WriteTones(path, 6, 440, 0.25, 880, 0.25);
  GstAudioPlayer player;
  player.SetSoundChoices(Channel(ChannelChoice::Left));
  OpenFile(player, path);
  MonitorRecording left(1000, MonitorRecording::Side::Left);
  MonitorRecording right(1000, MonitorRecording::Side::Right);
  SleepMs(300);

  player.SetStartPosition(500);
  player.Play();
  SleepMs(700);
  const std::int64_t leftOnlyNs = MonotonicNs() - 400 * kNsPerMs;
  player.SetSoundChoices(Channel(ChannelChoice::Right));
  SleepMs(700);
  const std::int64_t rightOnlyNs = MonotonicNs() - 400 * kNsPerMs;
  player.Stop();
  SleepMs(200);

  ASSERT_EQ(left.Gaps() + right.Gaps(), 0) << "the recording lost sound, so it cannot tell what was heard";
  struct Expected {
    const char* name;
    std::int64_t atNs;
    double hz;
  };
  for (const Expected& e : {Expected{"left only", leftOnlyNs, 440}, Expected{"right only", rightOnlyNs, 880}}) {
    const double leftHz = ToneHz(Heard(left, e.atNs));
    const double rightHz = ToneHz(Heard(right, e.atNs));
    std::printf("%s: heard %.0f Hz on the left, %.0f Hz on the right\n", e.name, leftHz, rightHz);
    EXPECT_NEAR(leftHz, e.hz, 10) << e.name;
    EXPECT_NEAR(rightHz, e.hz, 10) << e.name;
  }
}

// Notes where each play was sent and where the sound stood when it stopped.
class PlayLog final : public ForwardingPlayer {
 public:
  using ForwardingPlayer::ForwardingPlayer;
  std::vector<Played> plays;

  void SetStartPosition(std::int32_t position) override {
    target_ = position;
    ForwardingPlayer::SetStartPosition(position);
  }
  void Play() override {
    plays.push_back({target_.value_or(ForwardingPlayer::Position()), 0, MonotonicNs()});
    target_.reset();
    ForwardingPlayer::Play();
  }
  void Stop() override {
    if (!plays.empty() && plays.back().stoppedAt == 0) plays.back().stoppedAt = ForwardingPlayer::Position();
    ForwardingPlayer::Stop();
  }

 private:
  std::optional<std::int32_t> target_;
};

// Stopped at 10 s, Play resumes at 8 s, heard there and shown there.
TEST_F(SoundChoicesHeardTest, PlayAfterAStopIsHeardTheChosenSecondsEarlier) {
  const std::string path = dir_->File("noise.wav");
  MakeNoiseFile(path, FormatNamed("wav"), 14);
  const std::vector<float> file = DecodeWhole(path);
  GstAudioPlayer gstPlayer;
  PlayLog player(gstPlayer);
  mirelda::testing::FakeTransportView view;
  view.SetSetting(Setting::Play, "15");
  Transport transport(player, view);
  transport.OpenSound(path);
  SoundChoices choices;
  choices.stepBackSeconds = 2;
  transport.SetSoundChoices(choices);
  MonitorRecording monitor;
  SleepMs(300);

  transport.GoTo(9300);
  SleepMs(700);
  transport.PlayStop();
  const std::int32_t stoppedAt = *transport.CurrentPosition() + 2000;
  SleepMs(500);
  transport.PlayStop();
  SleepMs(1000);
  transport.Tick();
  const std::string panel = view.Panel(2);
  transport.PlayStop();
  SleepMs(300);

  ASSERT_EQ(player.plays.size(), 2u);
  std::printf("stopped at %d, Play sent to %d\n", stoppedAt, player.plays[1].from);
  EXPECT_EQ(player.plays[1].from, std::max(0, stoppedAt - 2000));
  EXPECT_EQ(panel, "Position: " + std::to_string((player.plays[1].from + 1000) / 1000) + " from 14");
  ASSERT_EQ(monitor.Gaps(), 0) << "the recording lost sound, so it cannot tell where a play was heard";
  const std::optional<std::vector<double>> errors = HeardJumpErrors(monitor, file, player.plays, "step back");
  ASSERT_TRUE(errors) << "a play was not heard";
  for (const double error : *errors) EXPECT_LE(std::abs(error), 20);
}

// With every filter on, the cycle's jumps are still heard where the
// counters say: the filters' delays are not heard as a shift. The noise is
// reduced moderately: the recording here is nothing but noise, which Strong
// takes down so far that now and then the first sound of a play can no
// longer be told from the rest of the file (the benchmark measures Strong).
TEST_F(SoundChoicesHeardTest, JumpsAreHeardWhereCountedWithEveryChoiceOn) {
#ifdef MIRELDA_SANITIZED_BUILD
  GTEST_SKIP() << "heard in the plain build; the filters' own code is GStreamer's";
#endif
  const std::string path = dir_->File("short-noise.wav");
  MakeNoiseFile(path, FormatNamed("wav"), 6);
  const std::vector<float> file = DecodeWhole(path);
  SoundChoices every;
  every.louderDb = 6;
  every.evenOut = true;
  every.noise = NoiseReduction::Moderate;
  every.channels = ChannelChoice::Left;
  GstAudioPlayer player;
  player.SetSoundChoices(every);
  OpenFile(player, path);
  MonitorRecording monitor;
  SleepMs(300);

  const std::vector<Played> plays = PlayAsTheCycleJumps(player, 100);

  ASSERT_EQ(monitor.Gaps(), 0) << "the recording lost sound, so it cannot tell where a play was heard";
  const std::optional<std::vector<double>> errors = HeardJumpErrors(monitor, file, plays, "every choice on");
  ASSERT_TRUE(errors) << "a play was not heard";
  for (const double error : *errors) EXPECT_LE(std::abs(error), 20);
}

}  // namespace
}  // namespace mirelda::test
