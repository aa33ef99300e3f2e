// Fragments at pauses in speech as a listener hears them through a sound
// server: the logic, the real player and the real analysis, ticking as the
// window does.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/playback/SpokenWords.h"
#include "tests/player/SoundFiles.h"
#include "tests/pulse/HeardFragments.h"
#include "tests/pulse/PrivatePulse.h"

namespace mirelda::test {
namespace {

// A short phrase, a pause, then a sentence longer than a fragment: by the
// ticks the first fragment (Play 2, so 3 s heard) stops inside the sentence,
// and the only pause near its end begins some 0.3 s before its final 1.5 s
// and reaches into them. Play after Rewind must end its sound in that pause,
// and the replay where it did.
TEST(PauseFragmentsHeard, ThePlayAfterPlayAndItsReplayEndInThePauseReachingIntoTheirLastSecondAndAHalf) {
  if (!testing::CanSpeak()) GTEST_SKIP() << "espeak-ng is not installed";
  unsetenv("MIRELDA_AUDIO_SINK");
  PrivatePulse pulse;
  if (!pulse.Running()) GTEST_SKIP() << "no private sound server: " << pulse.WhyNot();
  const testing::SpokenRecording recording = testing::MakeSpokenRecording(
      {"Good morning.", "Remember to water the plants on Monday."}, {600, 600, 1000}, testing::Noise::Pink, 30);
  TempDir dir;
  const std::string path = dir.File("speech.wav");
  testing::WriteWav(path, recording);
  const std::vector<Stretch> silences = SilencesOf(recording);
  ASSERT_LT(silences[1].beginMs, 1500);
  ASSERT_GT(silences[1].endMs, 1500);
  ASSERT_GT(recording.words[1].endMs, 3200);

  const std::vector<HeardPlay> plays = HearFragments(path, {.play = 2, .cycles = 2, .pause = 1, .plays = 2});
  ASSERT_EQ(plays.size(), 2u);
  for (const HeardPlay& play : plays) {
    std::printf("started at %d ms: heard from %.0f to %.0f ms; pauses %lld-%lld and %lld-%lld ms\n",
                play.startedAtMs, play.fromMs, play.toMs, static_cast<long long>(silences[0].beginMs),
                static_cast<long long>(silences[0].endMs), static_cast<long long>(silences[1].beginMs),
                static_cast<long long>(silences[1].endMs));
    ASSERT_TRUE(play.found);
  }
  EXPECT_EQ(EdgesInPauses(plays, silences), 4);
  EXPECT_TRUE(silences[1].Holds(plays[0].toMs));
  EXPECT_TRUE(silences[1].Holds(plays[1].toMs));
  // The replay's end is placed where the first play's was. Its start is
  // left to the edges above: the player can lose a few tens of milliseconds
  // of sound at a jump.
  EXPECT_NEAR(plays[1].toMs, plays[0].toMs, 20);
}

}  // namespace
}  // namespace mirelda::test
