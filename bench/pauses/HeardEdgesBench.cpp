#include "bench/pauses/HeardEdgesBench.h"

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "bench/common/Figure.h"
#include "tests/playback/SpokenWords.h"
#include "tests/player/SoundFiles.h"
#include "tests/pulse/HeardFragments.h"
#include "tests/pulse/PrivatePulse.h"

namespace mirelda::bench {
namespace {

constexpr double kInPauseTarget = 0.95;
constexpr double kReplayTargetMs = 50;

// Short sentences, as people dictate and talk in interviews: each holds a
// few words and no pause of its own.
const std::vector<std::string> kSentences{
    "Open the door.",       "The tea is hot.",        "We left at noon.",      "Call me later.",
    "Rain fell all night.", "She reads a book.",      "The bus was late.",     "Turn on the light.",
    "My dog likes to run.", "He sold his car.",       "Bring some bread.",     "The room is warm.",
    "They won the game.",   "Close the window.",      "I lost my keys.",       "The sun is bright.",
    "We need more time.",   "Put it on the table.",   "The shop opens at nine.", "Write your name here.",
    "Birds sing in spring.", "Take the next left.",   "The milk went sour.",   "Wait for the signal.",
};

// Half a second before the first sentence, between 0.45 and 0.65 s between
// sentences, a second after the last.
std::vector<int> Gaps() {
  std::mt19937 random(5);
  std::uniform_int_distribution<int> between(450, 650);
  std::vector<int> gaps{500};
  for (std::size_t i = 1; i < kSentences.size(); ++i) gaps.push_back(between(random));
  gaps.push_back(1000);
  return gaps;
}

struct EdgeFigures {
  int inPause = 0;
  int edges = 0;
  double worstReplayMs = 0;
  double Share() const { return edges ? static_cast<double>(inPause) / edges : 0; }
  std::string Text() const {
    return std::to_string(inPause) + "/" + std::to_string(edges) + " (" + Fixed(100 * Share(), 0, "%") + ")";
  }
};

EdgeFigures Measure(const char* name, const std::string& path, const std::vector<test::Stretch>& pauses,
                    bool atPauses) {
  std::printf("%s: Play 5, Cycles 2, Shift back 1, Pause 2 ...\n", name);
  std::fflush(stdout);
  const std::vector<test::HeardPlay> plays = test::HearFragments(path, {.atPauses = atPauses});
  EdgeFigures figures;
  for (const test::HeardPlay& play : plays) {
    if (!play.found) {
      std::printf("  started at %6d ms: nothing heard\n", play.startedAtMs);
      continue;
    }
    const int inPause = test::EdgesInPauses({play}, pauses);
    std::printf("  started at %6d ms: heard %8.1f to %8.1f ms (%.2f s); edges in a pause: %d\n", play.startedAtMs,
                play.fromMs, play.toMs, (play.toMs - play.fromMs) / 1000, inPause);
    figures.inPause += inPause;
    figures.edges += 2;
  }
  figures.worstReplayMs = test::WorstReplayDifferenceMs(plays, 2);
  std::printf("  %s of the edges in a pause; a replay heard at most %.1f ms from its first play\n",
              figures.Text().c_str(), figures.worstReplayMs);
  return figures;
}

}  // namespace

void MeasureHeardEdges() {
  if (!testing::CanSpeak()) {
    std::printf("heard edges: espeak-ng is not installed\n");
    PrintFigure("pauses: fragment edges heard in a pause", "skipped: no espeak-ng");
    return;
  }
  const char* sink = std::getenv("MIRELDA_AUDIO_SINK");
  const std::string savedSink = sink ? sink : "";
  unsetenv("MIRELDA_AUDIO_SINK");
  {
    test::PrivatePulse pulse;
    if (!pulse.Running()) {
      std::printf("heard edges: no private sound server: %s\n", pulse.WhyNot().c_str());
      PrintFigure("pauses: fragment edges heard in a pause", "skipped: no sound server");
    } else {
      const testing::SpokenRecording recording =
          testing::MakeSpokenRecording(kSentences, Gaps(), testing::Noise::Pink, 30);
      test::TempDir dir;
      const std::string path = dir.File("sentences.wav");
      testing::WriteWav(path, recording);
      const std::vector<test::Stretch> pauses = test::SilencesOf(recording);
      std::printf("%zu sentences, %.1f s, pauses between them of 0.45 to 0.65 s, pink noise 30 dB below the speech\n",
                  kSentences.size(), static_cast<double>(recording.samples.size()) / recording.sampleRate);
      const EdgeFigures atPauses = Measure("fragments at pauses", path, pauses, true);
      const EdgeFigures byClock = Measure("by the clock", path, pauses, false);
      PrintFigure("pauses: fragment edges heard in a pause, 24 sentences, Play 5, Cycles 2", atPauses.Text(),
                  ">= 95 %", atPauses.Share() >= kInPauseTarget ? "pass" : "FAIL", "by the clock " + byClock.Text());
      PrintFigure("pauses: replay heard apart from its first play, at most", Fixed(atPauses.worstReplayMs, 1, "ms"),
                  "<= " + Fixed(kReplayTargetMs, 0, "ms"), atPauses.worstReplayMs <= kReplayTargetMs ? "pass" : "FAIL");
    }
  }
  if (sink) setenv("MIRELDA_AUDIO_SINK", savedSink.c_str(), 1);
}

}  // namespace mirelda::bench
