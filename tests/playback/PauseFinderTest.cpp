// Finding the pauses in speech, on recordings of spoken words with silences
// of known place and length under noise.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "playback/PauseFinder.h"
#include "tests/playback/SpokenWords.h"

namespace mirelda::testing {
namespace {

// Makes recordings with silences at known places, runs them through PauseFinder into a PauseMap
// and compares the pauses found with the silences put in. The parameterized test looks both ways
// under each noise: a long enough silence needs a pause whose two edges are within 30 ms, and a
// pause may cover at most 30 ms of a word. The last test feeds one recording in blocks of several
// sizes, then only its first half, to see what is published early. Both are skipped where speech
// cannot be made.
constexpr std::int64_t kEdgeToleranceMs = 30;
constexpr std::int64_t kShortestSureSilenceMs = 250;

// Words that begin and end in voiced sound, so that where a word starts and
// ends is not lost under the noise for any listener either.
const std::vector<std::string> kWords{"morning", "window", "lemon",  "animal", "memory",  "rainy",
                                      "yellow",  "million", "dinner", "lonely", "woman",  "mirror",
                                      "marina",  "arena",  "normal", "many",   "melon",  "Roman"};
// Silences of 250 ms and more must be found; the shorter ones may or may not be.
const std::vector<int> kGapsMs{600, 250, 400,  80, 1000, 300, 120,  2000, 260, 500, 150,
                               700, 350, 90,   1500, 270, 450, 200, 800};

// The block must be above 0, or the loop would not move on. The last block is cut to what is left:
// 10000 samples in blocks of 4096 go in as 4096, 4096 and 1808.
std::vector<Pause> FindPauses(const SpokenRecording& recording, std::size_t block) {
  PauseMap map;
  PauseFinder finder(recording.sampleRate, map);
  for (std::size_t at = 0; at < recording.samples.size(); at += block)
    finder.Feed(recording.samples.data() + at, std::min(block, recording.samples.size() - at));
  // Until Finish the settled time lies behind what was fed, so the map is read only after it.
  finder.Finish();
  return map.BeginningIn(0, kWholeRecording);
}

std::string Describe(const std::vector<Pause>& pauses) {
  std::string text;
  for (const Pause& pause : pauses) text += std::to_string(pause.beginMs) + "-" + std::to_string(pause.endMs) + " ";
  return text;
}

struct NoiseCase {
  const char* name;
  Noise noise;
  double snrDb;
};

class PauseFinding : public ::testing::TestWithParam<NoiseCase> {};

TEST_P(PauseFinding, FindsEverySilenceOfAQuarterSecondAndNoPauseInsideAWord) {
  if (!CanSpeak()) GTEST_SKIP() << "espeak-ng is not installed";
  const SpokenRecording recording = MakeSpokenRecording(kWords, kGapsMs, GetParam().noise, GetParam().snrDb);
  const std::vector<Pause> found = FindPauses(recording, 4096);
  SCOPED_TRACE("found: " + Describe(found));
  for (const SpokenRecording::Span& silence : recording.silences) {
    if (silence.endMs - silence.beginMs < kShortestSureSilenceMs) continue;
    SCOPED_TRACE("silence " + std::to_string(silence.beginMs) + "-" + std::to_string(silence.endMs));
    // Takes the first pause that overlaps the silence; touching ends do not count. A silence of
    // 1000-1600 found as 1000-1200 and 1300-1600 therefore fails, as the first pause ends 400 ms
    // early.
    const auto match = std::find_if(found.begin(), found.end(), [&](const Pause& pause) {
      return pause.beginMs < silence.endMs && pause.endMs > silence.beginMs;
    });
    // An assertion that ends the test, because match is dereferenced next.
    ASSERT_NE(match, found.end());
    EXPECT_NEAR(match->beginMs, silence.beginMs, kEdgeToleranceMs);
    EXPECT_NEAR(match->endMs, silence.endMs, kEdgeToleranceMs);
  }
  for (const Pause& pause : found) {
    for (const SpokenRecording::Span& word : recording.words) {
      // Negative when the two lie apart, which passes: a pause 1000-1400 and a word 1500-1900 give
      // 1400 - 1500 = -100.
      const std::int64_t overlap = std::min(pause.endMs, word.endMs) - std::max(pause.beginMs, word.beginMs);
      EXPECT_LE(overlap, kEdgeToleranceMs) << "pause " << pause.beginMs << "-" << pause.endMs << " in the word at "
                                           << word.beginMs << "-" << word.endMs;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Noises, PauseFinding,
                         ::testing::Values(NoiseCase{"Clean", Noise::None, 0}, NoiseCase{"Pink30dB", Noise::Pink, 30},
                                           NoiseCase{"Pink20dB", Noise::Pink, 20}, NoiseCase{"Pink10dB", Noise::Pink, 10},
                                           NoiseCase{"Brown30dB", Noise::Brown, 30},
                                           NoiseCase{"Brown20dB", Noise::Brown, 20},
                                           NoiseCase{"Brown10dB", Noise::Brown, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

// Decoders hand over blocks of any size; the pauses must not depend on it,
// and what is published before the end must already be final.
TEST(PauseFinder, PublishesFinalPausesAsItGoesWhateverTheBlocks) {
  if (!CanSpeak()) GTEST_SKIP() << "espeak-ng is not installed";
  std::vector<std::string> words;
  std::vector<int> gaps{500};
  for (int round = 0; round < 5; ++round) {
    words.insert(words.end(), kWords.begin(), kWords.end());
    // The first gap of kGapsMs is left out in each round, since the last gap of the round before
    // already stands there. This keeps one gap more than words: 5 * 18 + 1 = 91 for 90 words.
    gaps.insert(gaps.end(), kGapsMs.begin() + 1, kGapsMs.end());
  }
  const SpokenRecording recording = MakeSpokenRecording(words, gaps, Noise::Pink, 20);
  const std::vector<Pause> whole = FindPauses(recording, recording.samples.size());
  for (const std::size_t block : {std::size_t{1}, std::size_t{333}, std::size_t{65536}})
    EXPECT_EQ(FindPauses(recording, block), whole) << "blocks of " << block;

  PauseMap map;
  PauseFinder finder(recording.sampleRate, map);
  const std::size_t half = recording.samples.size() / 2;
  finder.Feed(recording.samples.data(), half);
  const std::int64_t settled = map.SettledMs();
  EXPECT_GT(settled, 0);
  // The right side is the time fed so far. The finder has to stay behind it, as the samples to
  // come can still change the latest stretch.
  EXPECT_LT(settled, static_cast<std::int64_t>(half) * 1000 / recording.sampleRate);
  const std::vector<Pause> early = map.BeginningIn(0, kWholeRecording);
  EXPECT_FALSE(early.empty());
  // The early pauses must be the first ones of the full result, so nothing may later be changed or
  // put in between them.
  EXPECT_TRUE(std::equal(early.begin(), early.end(), whole.begin()));
  // A pause that ends after the settled time could still grow, so it must not be in the map yet.
  EXPECT_TRUE(std::all_of(early.begin(), early.end(), [&](const Pause& pause) { return pause.endMs <= settled; }));
}

}  // namespace
}  // namespace mirelda::testing
