// The program a user starts, heard: the built mirelda under an X server of
// its own, driven by its keys, sounding through a private sound server whose
// monitor this process records; each play found in the sound file by its
// sound.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/e2e/HeardProgram.h"
#include "tests/playback/SpokenWords.h"
#include "tests/player/SoundFiles.h"
#include "tests/pulse/HeardFragments.h"
#include "tests/pulse/PrivatePulse.h"

namespace mirelda::test {
namespace {

// A jump heard this far from the cycle's own cuts off or repeats the end of
// a word.
constexpr double kHeardJumpToleranceMs = 20;

void Print(const std::vector<PlacedStretch>& plays) {
  for (const PlacedStretch& play : plays) std::printf("  heard %8.1f to %8.1f ms\n", play.fromMs, play.toMs);
}

class HeardInProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!pulse_.Running()) GTEST_SKIP() << "no private sound server: " << pulse_.WhyNot();
  }
  PrivatePulse pulse_;
  TempDir dir_;
};

// Play 5, Cycles 2, Pause 2, Shift back 1: each stop for the pause ends the
// sound where the position stood, so the replay repeats exactly the
// fragment and the next fragment overlaps by exactly the second.
TEST_F(HeardInProgram, EachJumpIsHeardAsTheCycleMakesIt) {
  for (const char* format : {"wav", "mp3-xing"}) {
    SCOPED_TRACE(format);
    const SoundFormat& encoding = FormatNamed(format);
    const std::string path = dir_.File("noise" + encoding.extension);
    MakeNoiseFile(path, encoding, 40);
    const ProgramRun run{.sound = path};
    std::string whyNot;
    const std::vector<PlacedStretch> plays = HearProgram(run, whyNot);
    ASSERT_FALSE(plays.empty()) << "nothing heard: " << whyNot;
    std::printf("%s:\n", format);
    Print(plays);
    ASSERT_EQ(plays.size(), static_cast<std::size_t>(run.plays));
    for (const PlacedStretch& play : plays) ASSERT_TRUE(play.found);
    const std::vector<double> errors = HeardJumpErrors(run, plays);
    for (std::size_t i = 0; i < errors.size(); ++i)
      EXPECT_LE(std::abs(errors[i]), kHeardJumpToleranceMs)
          << "jump " << i + 1 << " of " << CycleJumpMs(run, i + 1) << " ms heard as " << errors[i] + CycleJumpMs(run, i + 1);
  }
}

// Short spoken sentences with pauses of about half a second under a noise
// floor, fragments at pauses left on from an earlier run: each play starts
// and ends in a pause, and a replay is heard as its first play.
TEST_F(HeardInProgram, FragmentsAtPausesStartAndEndInPauses) {
  if (!testing::CanSpeak()) GTEST_SKIP() << "espeak-ng is not installed";
  const testing::SpokenRecording recording = testing::MakeSpokenRecording(
      {"Open the door.", "The tea is hot.", "We left at noon.", "Call me later.", "Rain fell all night.",
       "She reads a book.", "The bus was late.", "Turn on the light.", "My dog likes to run.", "He sold his car."},
      {500, 520, 610, 470, 560, 640, 450, 590, 500, 630, 1000}, testing::Noise::Pink, 30);
  const std::string path = dir_.File("sentences.wav");
  testing::WriteWav(path, recording);
  const std::vector<Stretch> pauses = SilencesOf(recording);
  const ProgramRun run{.sound = path, .atPauses = true, .plays = 4};
  std::string whyNot;
  const std::vector<PlacedStretch> plays = HearProgram(run, whyNot);
  ASSERT_FALSE(plays.empty()) << "nothing heard: " << whyNot;
  Print(plays);
  ASSERT_EQ(plays.size(), static_cast<std::size_t>(run.plays));
  for (const PlacedStretch& play : plays) {
    ASSERT_TRUE(play.found);
    EXPECT_TRUE(InAPause(pauses, play.fromMs)) << "a play starts at " << play.fromMs << " ms, in speech";
    EXPECT_TRUE(InAPause(pauses, play.toMs)) << "a play ends at " << play.toMs << " ms, in speech";
  }
  for (std::size_t first = 0; first + 1 < plays.size(); first += 2) {
    EXPECT_NEAR(plays[first + 1].fromMs, plays[first].fromMs, kHeardJumpToleranceMs);
    EXPECT_NEAR(plays[first + 1].toMs, plays[first].toMs, kHeardJumpToleranceMs);
  }
}

}  // namespace
}  // namespace mirelda::test
