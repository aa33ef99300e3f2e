/*
 * Speaks known sentences into a recording, plays it in fragments through a private sound server
 * and compares what was heard with the recording's silences. MeasureHeardEdges checks that speech
 * and a server are to be had, then MeasureThroughServer has PlayBothWays make each recording and
 * play it twice, at pauses and by the clock. Measure drives the player directly and MeasureProgram
 * the running program, and both return their tallies as EdgeFigures. The clock's figures serve
 * only as the anchor printed beside those at pauses.
 */
#include "bench/pauses/HeardEdgesBench.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "bench/common/Figure.h"
#include "tests/e2e/HeardProgram.h"
#include "tests/playback/SpokenWords.h"
#include "tests/player/SoundFiles.h"
#include "tests/pulse/HeardFragments.h"
#include "tests/pulse/PrivatePulse.h"

namespace mirelda::bench {
namespace {

// The target column below spells this out as ">= 95 %" in its own text, so a change here must be
// made there too.
constexpr double kInPauseTarget = 0.95;
// A replay is heard alike when its start and end are this close to its
// first play's.
constexpr double kAlikeMs = 20;

// Short sentences, as people dictate and talk in interviews: each holds a
// few words and no pause of its own.
const std::vector<std::string> kShortSentences{
    "Open the door.",       "The tea is hot.",        "We left at noon.",      "Call me later.",
    "Rain fell all night.", "She reads a book.",      "The bus was late.",     "Turn on the light.",
    "My dog likes to run.", "He sold his car.",       "Bring some bread.",     "The room is warm.",
    "They won the game.",   "Close the window.",      "I lost my keys.",       "The sun is bright.",
    "We need more time.",   "Put it on the table.",   "The shop opens at nine.", "Write your name here.",
    "Birds sing in spring.", "Take the next left.",   "The milk went sour.",   "Wait for the signal.",
};

// Sentences of about three seconds each, read without a breath: a pause
// only every three and a half seconds, often out of a fragment's reach.
const std::vector<std::string> kLongSentences{
    "The committee will meet again next week to discuss the budget.",
    "We drove through the mountains for most of the afternoon.",
    "My grandmother always kept a jar of sweets on the kitchen table.",
    "The new library opens on the first Monday of every month.",
    "He told me the train would be late because of the snow.",
    "Please remember to bring your passport and two photographs.",
    "The children played in the garden until it was dark.",
    "Our neighbours are building a small wooden house by the lake.",
    "The doctor said that I should walk for an hour every day.",
    "She painted the old fence a bright shade of yellow.",
    "The restaurant on the corner serves the best soup in town.",
    "They moved to the city when their daughter started school.",
    "The museum keeps its oldest maps in a room without windows.",
    "I usually read the newspaper while I wait for the bus.",
    "The farmer sold his apples at the market every Saturday.",
    "We should ask the teacher before we change the timetable.",
    "The storm knocked down three trees along the main road.",
    "My brother learned to play the piano when he was seven.",
    "The company plans to open another office in the spring.",
    "Nobody noticed that the clock in the hall had stopped.",
};

// Half a second before the first sentence, between 0.45 and 0.65 s between
// sentences, a second after the last.
std::vector<int> GapsFor(std::size_t sentences) {
  // A fixed seed gives the same gaps on each run with the same standard library, so figures from
  // different runs can be compared.
  std::mt19937 random(5);
  std::uniform_int_distribution<int> between(450, 650);
  // The list ends up one longer than the sentences: 24 of them give 500, then 23 random gaps, then
  // 1000, which makes 25.
  std::vector<int> gaps{500};
  for (std::size_t i = 1; i < sentences; ++i) gaps.push_back(between(random));
  gaps.push_back(1000);
  return gaps;
}

// Counts from one series of plays, two edges to a play. Share() is 0 when nothing was counted,
// which avoids a division by zero and also misses the target. Text() rounds for reading, so 23 of
// 24 shows as "23/24 (96 %)", while verdicts compare the unrounded share.
struct EdgeFigures {
  int inPause = 0;
  int edges = 0;
  int replaysAlike = 0;
  int replays = 0;
  double worstReplayMs = 0;
  double Share() const { return edges ? static_cast<double>(inPause) / edges : 0; }
  std::string Text() const {
    return std::to_string(inPause) + "/" + std::to_string(edges) + " (" + Fixed(100 * Share(), 0, "%") + ")";
  }
};

// Plays the file as `run` says and sets each heard play against the known pauses. A play that was
// not heard leaves the edge count altogether, so the share covers heard plays only, unlike in
// MeasureProgram.
EdgeFigures Measure(const char* name, const std::string& path, const std::vector<test::Stretch>& pauses,
                    const test::CycleRun& run) {
  std::printf("%s: Play %d, Cycles %d, Shift back %d, Pause %d ...\n", name, run.play, run.cycles, run.shiftBack,
              run.pause);
  // Brings the heading out before the plays begin, even when the output goes to a pipe and is
  // buffered.
  std::fflush(stdout);
  const std::vector<test::HeardPlay> plays = test::HearFragments(path, run);
  EdgeFigures figures;
  for (const test::HeardPlay& play : plays) {
    if (!play.found) {
      std::printf("  started at %6d ms: nothing heard\n", play.startedAtMs);
      continue;
    }
    // Passed one play at a time, so that its own line can show how many of its two edges fell in a
    // pause.
    const int inPause = test::EdgesInPauses({play}, pauses);
    std::printf("  started at %6d ms: heard %8.1f to %8.1f ms (%.2f s); edges in a pause: %d\n", play.startedAtMs,
                play.fromMs, play.toMs, (play.toMs - play.fromMs) / 1000, inPause);
    figures.inPause += inPause;
    figures.edges += 2;
  }
  // The limit is inclusive: a replay 20.0 ms away counts as alike, one 20.1 ms away does not. The
  // comparison adds 1 or 0 to the count.
  for (const double difference : test::ReplayDifferencesMs(plays, run.cycles)) {
    ++figures.replays;
    figures.replaysAlike += difference <= kAlikeMs;
    figures.worstReplayMs = std::max(figures.worstReplayMs, difference);
  }
  std::printf("  %s of the edges in a pause", figures.Text().c_str());
  if (run.cycles > 1)
    std::printf("; %d of %d replays heard within %.0f ms of their first play, the farthest %.1f ms away",
                figures.replaysAlike, figures.replays, kAlikeMs, figures.worstReplayMs);
  std::printf("\n");
  return figures;
}

// The same, from the program a user starts (tests/e2e/HeardProgram.h):
// Play 5, Cycles 2 typed into its fields, fragments at pauses left on or off
// from an earlier run, Play pressed, `plays` plays heard.
EdgeFigures MeasureProgram(const char* name, const std::string& path, const std::vector<test::Stretch>& pauses,
                           bool atPauses, int plays) {
  // These settings are plain text. The run below sets only the sound, the pause choice and the
  // number of plays, and leaves the rest to ProgramRun's defaults, so the heading has to be kept
  // in step with those.
  std::printf("program, %s: Play 5, Cycles 2, Shift back 1, Pause 2 ...\n", name);
  std::fflush(stdout);
  const test::ProgramRun run{.sound = path, .atPauses = atPauses, .plays = plays};
  std::string whyNot;
  const std::vector<test::PlacedStretch> heard = test::HearProgram(run, whyNot);
  // The tally goes on even when nothing was heard: 12 plays then end as 0/24, a share of 0, and no
  // replays.
  if (heard.empty()) std::printf("  not measured: %s\n", whyNot.c_str());
  std::vector<test::HeardPlay> placed;
  // Turned into HeardPlay so that the helpers used by Measure serve here as well. Plays that were
  // not found keep their place in the list, and the leading 0 is not read in this function.
  for (const test::PlacedStretch& play : heard) placed.push_back({0, play.fromMs, play.toMs, play.found});
  EdgeFigures figures;
  for (const test::HeardPlay& play : placed) {
    const int inPause = play.found ? test::EdgesInPauses({play}, pauses) : 0;
    std::printf("  heard %8.1f to %8.1f ms (%.2f s); edges in a pause: %d\n", play.fromMs, play.toMs,
                (play.toMs - play.fromMs) / 1000, inPause);
    figures.inPause += inPause;
  }
  // A play not heard counts as two edges outside any pause.
  figures.edges = 2 * plays;
  for (const double difference : test::ReplayDifferencesMs(placed, run.cycles)) {
    ++figures.replays;
    figures.replaysAlike += difference <= kAlikeMs;
    figures.worstReplayMs = std::max(figures.worstReplayMs, difference);
  }
  std::printf("  %s of the edges in a pause\n", figures.Text().c_str());
  return figures;
}

// The two program tallies stay at zero unless PlayBothWays is asked for program plays.
struct Played {
  EdgeFigures atPauses;
  EdgeFigures byClock;
  EdgeFigures programAtPauses;
  EdgeFigures programByClock;
};

// The same recording with fragments at pauses and by the clock alone.
// With `programPlays`, the running program is heard too, that many plays each way.
Played PlayBothWays(const char* name, const std::vector<std::string>& sentences, int cycles, int programPlays = 0) {
  const testing::SpokenRecording recording =
      testing::MakeSpokenRecording(sentences, GapsFor(sentences.size()), testing::Noise::Pink, 30);
  // Has to outlive every play below, since the recording lies in this folder.
  test::TempDir dir;
  const std::string path = dir.File("sentences.wav");
  testing::WriteWav(path, recording);
  std::printf("%zu %s, %.1f s, pauses between them of 0.45 to 0.65 s, pink noise 30 dB below the speech\n",
              sentences.size(), name, static_cast<double>(recording.samples.size()) / recording.sampleRate);
  // One list of pauses, taken from the recording in memory, judges every way of playing, so the
  // figures differ by where the fragments were cut and not by the yardstick.
  const std::vector<test::Stretch> pauses = test::SilencesOf(recording);
  Played played;
  // Play, Shift back and Pause keep CycleRun's defaults, yet the figure names in
  // MeasureThroughServer say "Play 5", so a changed default calls for new names.
  played.atPauses = Measure("fragments at pauses", path, pauses, {.cycles = cycles, .atPauses = true});
  played.byClock = Measure("by the clock", path, pauses, {.cycles = cycles, .atPauses = false});
  if (programPlays > 0) {
    played.programAtPauses = MeasureProgram("fragments at pauses", path, pauses, true, programPlays);
    played.programByClock = MeasureProgram("by the clock", path, pauses, false, programPlays);
  }
  return played;
}

// Twelve program plays make 24 edges, so 23 of them must fall in a pause to pass: 23/24 is 95.8 %,
// 22/24 only 91.7 %. The sentence counts in the figure names are typed out and must follow the
// lists.
void MeasureThroughServer() {
  constexpr int kProgramPlays = 12;
  const Played brief = PlayBothWays("short sentences", kShortSentences, 2, kProgramPlays);
  PrintFigure("pauses: fragment edges heard in a pause, 24 short sentences, Play 5, Cycles 2", brief.atPauses.Text(),
              ">= 95 %", brief.atPauses.Share() >= kInPauseTarget ? "pass" : "FAIL",
              "by the clock " + brief.byClock.Text());
  const EdgeFigures& program = brief.programAtPauses;
  PrintFigure("pauses: program: fragment edges heard in a pause, 24 short sentences, Play 5, Cycles 2",
              program.Text(), ">= 95 %", program.Share() >= kInPauseTarget ? "pass" : "FAIL",
              "by the clock " + brief.programByClock.Text());
  // Without the check for more than zero replays, a run that heard nothing would pass, as 0 equals
  // 0.
  PrintFigure("pauses: program: replays heard within 20 ms of their first play",
              std::to_string(program.replaysAlike) + "/" + std::to_string(program.replays) + ", farthest " +
                  Fixed(program.worstReplayMs, 0, "ms"),
              "all", program.replays > 0 && program.replaysAlike == program.replays ? "pass" : "FAIL");
  // A replay is given its first play's start and end; one heard apart has
  // lost sound at the jump, in the player.
  const EdgeFigures& replays = brief.atPauses;
  PrintFigure("pauses: replays heard within 20 ms of their first play",
              std::to_string(replays.replaysAlike) + "/" + std::to_string(replays.replays) + ", farthest " +
                  Fixed(replays.worstReplayMs, 0, "ms"),
              "all", replays.replays > 0 && replays.replaysAlike == replays.replays ? "pass" : "FAIL");
  // Replays add nothing here: one play a fragment.
  const Played lengthy = PlayBothWays("long sentences", kLongSentences, 1);
  // Has no target or verdict, because with sentences this long a pause is often out of a
  // fragment's reach. Only the comparison with the clock says something.
  PrintFigure("pauses: fragment edges heard in a pause, 20 sentences of about 3 s, Play 5", lengthy.atPauses.Text(),
              "-", "-", "by the clock " + lengthy.byClock.Text());
}

}  // namespace

void MeasureHeardEdges() {
  if (!testing::CanSpeak()) {
    std::printf("heard edges: espeak-ng is not installed\n");
    // A skipped measurement still prints a figure, so the table shows a row with the reason.
    PrintFigure("pauses: fragment edges heard in a pause", "skipped: no espeak-ng");
    return;
  }
  const char* sink = std::getenv("MIRELDA_AUDIO_SINK");
  // Copied before unsetenv, after which the text behind the getenv pointer may no longer be valid.
  // From then on `sink` only tells whether the variable was set.
  const std::string savedSink = sink ? sink : "";
  unsetenv("MIRELDA_AUDIO_SINK");
  {
    // The block ends the private server's life before the variable is put back.
    test::PrivatePulse pulse;
    if (pulse.Running()) {
      MeasureThroughServer();
    } else {
      std::printf("heard edges: no private sound server: %s\n", pulse.WhyNot().c_str());
      PrintFigure("pauses: fragment edges heard in a pause", "skipped: no sound server");
    }
  }
  // A variable that was set but empty comes back empty, and one that was not set stays unset.
  if (sink) setenv("MIRELDA_AUDIO_SINK", savedSink.c_str(), 1);
}

}  // namespace mirelda::bench
