// Speech recorded in each format the player promises to open, with
// GStreamer's own encoders: every file opens with its true length and plays,
// and opens again and again, since a race in GStreamer once made a good file
// fail only now and then.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <numeric>
#include <string>
#include <vector>

#include "common/Error.h"
#include "player/GstAudioPlayer.h"
#include "tests/player/PlayerTestSupport.h"
#include "tests/player/SpeechFiles.h"

namespace mirelda::test {
namespace {

constexpr double kLengthToleranceMs = 50;
constexpr int kOpensInARow = 20;

double Rms(const std::vector<float>& samples) {
  const double energy = std::inner_product(samples.begin(), samples.end(), samples.begin(), 0.0);
  return samples.empty() ? 0 : std::sqrt(energy / static_cast<double>(samples.size()));
}

class FormatsTest : public testing::TestWithParam<SpeechFormat> {
 protected:
  void SetUp() override {
    const std::string missing = SpeechFiles::Missing(GetParam());
    if (!missing.empty()) GTEST_SKIP() << "cannot make " << GetParam().name << ": " << missing;
    path_ = SpeechFiles::Get().Of(GetParam());
  }

  std::string path_;
};

TEST_P(FormatsTest, OpensWithItsTrueLengthAndPlays) {
  // The recording sink, without waiting for real time: three seconds of
  // sound come out at once.
  RegisterProbeSink();
  setenv("MIRELDA_AUDIO_SINK", (std::string(kProbeSinkDescription) + " sync=false").c_str(), 1);
  GstAudioPlayer player;
  OpenFile(player, path_);
  const double decodedMs = DecodedLengthMs(path_);
  std::printf("%s: length %d ms, decoded %.1f ms\n", GetParam().name.c_str(), player.Length(), decodedMs);
  EXPECT_NEAR(player.Length(), decodedMs, kLengthToleranceMs);

  ResetProbe();
  player.SetStartPosition(player.Length() / 3);
  player.Play();
  ASSERT_TRUE(WaitUntil([] { return PlayedCount() >= 3 * kProbeRate; }, 10'000));
  player.Stop();
  std::vector<float> heard = PlayedSamples();
  heard.resize(3 * kProbeRate);
  EXPECT_GT(Rms(heard), 0.01) << "three seconds of speech came out silent";
}

TEST_P(FormatsTest, OpensTwentyTimesInARow) {
  setenv("MIRELDA_AUDIO_SINK", "fakesink sync=true", 1);
  GstAudioPlayer player;
  std::string failures;
  for (int open = 1; open <= kOpensInARow; ++open) {
    try {
      OpenFile(player, path_);
    } catch (const Error& error) {
      failures += "open " + std::to_string(open) + ": " + error.what() + "\n";
    }
  }
  EXPECT_EQ(failures, "");
}

INSTANTIATE_TEST_SUITE_P(Speech, FormatsTest, testing::ValuesIn(SpeechFormats()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace mirelda::test
