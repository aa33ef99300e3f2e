// Fragments at pauses in speech, heard: the real player and the real
// analysis on a spoken recording whose pauses are known.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "playback/ForwardingPlayer.h"
#include "playback/Transport.h"
#include "player/GstAudioPlayer.h"
#include "player/GstPauseAnalysis.h"
#include "tests/playback/SpokenWords.h"
#include "tests/player/PlayerTestSupport.h"
#include "tests/player/SoundFiles.h"
#include "tests/support/FakeTransportView.h"

namespace mirelda::test {
namespace {

using testing::Noise;
using testing::SpokenRecording;

// Passes every call on, noting where in what the probe heard each play began.
class PlayMarks final : public ForwardingPlayer {
 public:
  using ForwardingPlayer::ForwardingPlayer;
  std::vector<std::size_t> marks;
  int ends = 0;

  void SetEndPosition(std::int32_t position) override {
    ++ends;
    ForwardingPlayer::SetEndPosition(position);
  }
  void Play() override {
    marks.push_back(PlayedCount());
    ForwardingPlayer::Play();
  }
};

double RmsOf(const std::vector<float>& samples, std::size_t from, std::size_t count) {
  double sum = 0;
  for (std::size_t i = from; i < from + count; ++i) sum += double{samples[i]} * samples[i];
  return std::sqrt(sum / static_cast<double>(count));
}

TEST(PauseFragmentsRealPlayerTest, EveryFragmentBeginsAndEndsItsSoundInAPause) {
  if (!testing::CanSpeak()) GTEST_SKIP() << "espeak-ng is not installed";
  // Words with pauses of a third to two thirds of a second between them, so
  // that every fragment's start and end has one within reach, under a
  // little noise.
  const std::vector<std::string> words{"morning", "window", "lemon",  "animal", "memory", "rainy",
                                       "yellow",  "million", "dinner", "lonely", "woman",  "mirror"};
  const std::vector<int> gapsMs{600, 350, 500, 400, 650, 300, 450, 550, 380, 600, 420, 500, 1000};
  const SpokenRecording recording = testing::MakeSpokenRecording(words, gapsMs, Noise::Pink, 30);
  TempDir dir;
  const std::string path = dir.File("speech.wav");
  testing::WriteWav(path, recording);

  UseProbeSink();
  GstAudioPlayer gstPlayer;
  PlayMarks player(gstPlayer);
  GstPauseAnalysis analysis;
  testing::FakeTransportView view;
  view.SetSetting(Setting::Play, "2");
  view.SetSetting(Setting::Cycles, "2");
  view.SetSetting(Setting::ShiftBack, "1");
  view.SetSetting(Setting::Pause, "1");
  Transport transport(player, view);
  transport.SetPauseAnalysis(&analysis);
  transport.SetFragmentsAtPauses(true);
  transport.OpenSound(path);
  SleepMs(500);  // the analysis of a few seconds of sound is done long before

  // Three fragments, each played twice: two ticks of play, the tick that
  // stops it and one of pause, up to the stop of the sixth play.
  ResetProbe();
  transport.PlayStop();
  for (int tick = 0; tick < 3 * 2 * 4 - 1; ++tick) {
    SleepMs(transport.NextTickMs());
    transport.Tick();
  }
  transport.PlayStop();
  const std::vector<float> heard = PlayedSamples();
  EXPECT_GT(player.ends, 0);

  double speech = 0;
  for (std::size_t i = 0; i < heard.size(); i += kProbeRate / 100)
    speech = std::max(speech, RmsOf(heard, i, std::min<std::size_t>(kProbeRate / 100, heard.size() - i)));
  const auto edge = static_cast<std::size_t>(kProbeRate * 30 / 1000);
  player.marks.push_back(heard.size());
  ASSERT_EQ(player.marks.size(), 7u);
  for (std::size_t play = 0; play + 1 < player.marks.size(); ++play) {
    SCOPED_TRACE("play " + std::to_string(play + 1));
    const std::size_t begin = player.marks[play];
    const std::size_t end = player.marks[play + 1];
    ASSERT_GT(end - begin, 2 * edge);
    // 20 dB under the loudest speech is well inside a pause under noise
    // 30 dB down, and well below any word.
    EXPECT_LT(RmsOf(heard, begin, edge), speech / 10);
    EXPECT_LT(RmsOf(heard, end - edge, edge), speech / 10);
  }
}

}  // namespace
}  // namespace mirelda::test
