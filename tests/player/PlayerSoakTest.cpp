// Thousands of random jumps and stops on the real player, as a long
// transcription session makes them. Every jump must land where asked (checked
// against the played sound every so often) and the process must not grow.
//
// MIRELDA_PLAYER_SOAK_JUMPS=<n> sets the number of jumps per file;
// MIRELDA_PLAYER_SOAK_SEED=<n> replays one seed.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "player/GstAudioPlayer.h"
#include "tests/player/PlayerTestSupport.h"
#include "tests/player/SoundFiles.h"

namespace mirelda::test {
namespace {

constexpr int kSoundSeconds = 40;
constexpr long kPerMs = kProbeRate / 1000;
// Played samples needed to tell where a jump landed.
constexpr std::size_t kExcerpt = 2400;
// Growth allowed once the first hundred jumps have warmed every cache up.
constexpr long kGrowthKb = 8 * 1024;

long EnvNumber(const char* name, long fallback) {
  const char* text = std::getenv(name);
  return text && *text ? std::strtol(text, nullptr, 10) : fallback;
}

long ResidentKb() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  return -1;
}

struct SoakFile {
  const char* format;
  double toleranceMs;
};

class PlayerSoakTest : public ::testing::TestWithParam<SoakFile> {};

TEST_P(PlayerSoakTest, RandomJumpsLandOnTargetAndTheProcessDoesNotGrow) {
  const SoakFile& file = GetParam();
  const long jumps = EnvNumber("MIRELDA_PLAYER_SOAK_JUMPS", kSanitized ? 300 : 1000);
  const auto seed = static_cast<unsigned>(EnvNumber("MIRELDA_PLAYER_SOAK_SEED", 20260214));
  // Check the landing against the sound every this many jumps; it waits
  // for 50 ms of sound each time.
  const long checkEvery = 10;
  SCOPED_TRACE("seed " + std::to_string(seed) + " (MIRELDA_PLAYER_SOAK_SEED replays it)");

  UseProbeSink();
  TempDir dir;
  const std::string path = dir.File(std::string("soak.") + FormatNamed(file.format).extension);
  MakeNoiseFile(path, FormatNamed(file.format), kSoundSeconds);
  const std::vector<float> reference = DecodeWhole(path);
  GstAudioPlayer player;
  OpenFile(player, path);
  const std::int32_t length = player.Length();
  ASSERT_NEAR(length, kSoundSeconds * 1000, 50);

  std::mt19937 random(seed);
  const auto chance = [&](int percent) { return static_cast<int>(random() % 100) < percent; };
  double worstMs = 0;
  long checked = 0;
  long rssAfterWarmUp = 0;
  for (long jump = 0; jump < jumps; ++jump) {
    SCOPED_TRACE("jump " + std::to_string(jump));
    if (jump == 100) rssAfterWarmUp = ResidentKb();
    player.Stop();
    if (chance(10)) continue;  // a Stop on its own, like the pause ticks
    // Leave the last quarter second out: a landing needs sound after it.
    const auto target = static_cast<std::int32_t>(random() % static_cast<unsigned>(length - 250));
    if (chance(10)) player.Seek(static_cast<std::int32_t>(random() % static_cast<unsigned>(length)));
    const bool check = jump % checkEvery == 0;
    if (check) ResetProbe();
    player.SetStartPosition(target);
    player.Play();
    SleepMs(static_cast<int>(random() % 20));
    const std::int32_t position = player.Position();
    ASSERT_GE(position, target);
    ASSERT_LE(position, length);
    if (!check) continue;
    ASSERT_TRUE(WaitUntil([] { return PlayedCount() >= kExcerpt; }));
    player.Stop();
    std::vector<float> heard = PlayedSamples();
    heard.resize(kExcerpt);
    const long found = Locate(reference, heard, target * kPerMs, 60 * kPerMs);
    const double errorMs = std::abs(found - target * kPerMs) / double{kPerMs};
    worstMs = std::max(worstMs, errorMs);
    ++checked;
    ASSERT_LE(errorMs, file.toleranceMs) << "target " << target << " ms, landed at "
                                         << found / double{kPerMs} << " ms";
  }
  player.Stop();
  const long rssAtEnd = ResidentKb();
  std::printf("%s: %ld jumps, %ld checked against the sound, worst %.3f ms; "
              "resident %ld kB after 100, %ld kB at the end\n",
              file.format, jumps, checked, worstMs, rssAfterWarmUp, rssAtEnd);
  // AddressSanitizer holds freed memory in quarantine, so resident size
  // says nothing there; its leak check at exit covers the same ground.
  if (!kSanitized && jumps > 100) {
    EXPECT_LE(rssAtEnd - rssAfterWarmUp, kGrowthKb);
  }
}

INSTANTIATE_TEST_SUITE_P(Files, PlayerSoakTest,
                         ::testing::Values(SoakFile{"wav", 1}, SoakFile{"mp3-plain", 30}),
                         [](const auto& info) {
                           return std::string(info.param.format == std::string("wav") ? "Wav" : "Mp3");
                         });

}  // namespace
}  // namespace mirelda::test
