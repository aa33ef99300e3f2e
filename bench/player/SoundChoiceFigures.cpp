/*
 * Plays generated sound through the real player on a private sound server, records what comes out,
 * and turns the recording into figures for the sound choices. Two of the measurements go through
 * PlayOnce, which lines the recording up with the file so that words and silences can be cut out
 * by their known times. The third plays a steady tone and looks for silence around each change of
 * choices. When speech or the server is unavailable, a measurement returns early with NaN or a
 * default figure.
 */
#include "bench/player/SoundChoiceFigures.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "bench/player/HeardJumpFigures.h"
#include "player/GstAudioPlayer.h"
#include "tests/playback/SpokenWords.h"
#include "tests/player/PlayerTestSupport.h"
#include "tests/player/SoundFiles.h"
#include "tests/pulse/PrivatePulse.h"

namespace mirelda::bench {
namespace {

constexpr std::int64_t kNsPerMs = 1'000'000;
// Samples in one millisecond of monitor recording. The division is whole, so the rate has to be a
// multiple of 1000 for positions to stay exact.
constexpr long kPerMs = test::MonitorRecording::kRate / 1000;
// NaN compares unequal even to itself, so callers have to test for it with std::isnan.
constexpr double kUnmeasured = std::numeric_limits<double>::quiet_NaN();

// Mean square in decibels: a constant 0.1 gives 0.01, so -20 dB. The tiny addend keeps the
// logarithm finite, and silent or empty input comes out at -200 dB.
double LevelDb(const std::vector<float>& samples) {
  double sum = 0;
  for (const float sample : samples) sum += double{sample} * sample;
  return 10 * std::log10(sum / static_cast<double>(std::max<std::size_t>(1, samples.size())) + 1e-20);
}

double Mean(const std::vector<double>& values) {
  double sum = 0;
  for (const double value : values) sum += value;
  return values.empty() ? kUnmeasured : sum / static_cast<double>(values.size());
}

const std::vector<std::string> kWords{"transcribe", "every", "word",    "that",   "the",   "speaker",
                                      "says",       "very",  "clearly", "please", "write", "today"};
// Each speaker says this many words in a row.
constexpr std::size_t kTurnWords = 3;
// Pauses long enough that the noise in them can be measured well clear of
// the words' edges.
std::vector<int> Gaps() { return std::vector<int>(kWords.size() + 1, 700); }

// A recording played once from its start with the choices given, heard on
// the private server, with where in the file each moment heard lies.
struct HeardPlay {
  std::unique_ptr<test::MonitorRecording> monitor;
  std::int64_t fileStartNs = 0;  // when the file's start was heard

  // Cuts trimMs off both ends of the span to keep clear of its edges: a 700 ms silence trimmed by
  // 150 leaves 400 ms. A span shorter than both trims gives a count of zero, since a negative one
  // would wrap to a huge size.
  std::vector<float> Heard(const testing::SpokenRecording::Span& span, std::int64_t trimMs) const {
    const std::int64_t from = fileStartNs + (span.beginMs + trimMs) * kNsPerMs;
    const auto count = static_cast<std::size_t>(std::max<std::int64_t>(0, span.endMs - span.beginMs - 2 * trimMs));
    return monitor->Samples(from, count * kPerMs);
  }
};

// Where the file was heard is found from a word well into it, whose sound
// every filter keeps.
HeardPlay PlayOnce(const std::string& path, const SoundChoices& choices, const testing::SpokenRecording& recording) {
  const std::vector<float> reference = test::DecodeWhole(path);
  HeardPlay play;
  GstAudioPlayer player;
  player.SetSoundChoices(choices);
  test::OpenFile(player, path);
  // Recording starts before playback and gets a moment to run, so the file's first sound is not
  // missed. It is held by pointer because it outlives the player, which ends with this function.
  play.monitor = std::make_unique<test::MonitorRecording>();
  test::SleepMs(300);
  player.SetStartPosition(0);
  const std::int64_t pressedNs = test::MonotonicNs();
  player.Play();
  test::SleepMs(player.Length() + 300);
  player.Stop();
  const testing::SpokenRecording::Span& word = recording.words[recording.words.size() / 2];
  // This guess assumes sound began the instant Play was called. If it really began 80 ms later,
  // the excerpt matches the file 80 ms before the word, and subtracting that position puts the
  // file's start at pressedNs plus 80 ms.
  const std::int64_t guessNs = pressedNs + word.beginMs * kNsPerMs;
  const std::vector<float> excerpt = play.monitor->Samples(guessNs, 200 * kPerMs);
  const long at = test::Locate(reference, excerpt, word.beginMs * kPerMs, 300 * kPerMs);
  play.fileStartNs = guessNs - at * (kNsPerMs / kPerMs);
  return play;
}

struct Levels {
  double noiseDb;
  double speechDb;
};

// Only after the first two seconds, which the noise reduction and the
// levelling take to settle.
Levels LevelsHeard(const HeardPlay& play, const testing::SpokenRecording& recording) {
  constexpr std::int64_t kSettledMs = 2000;
  // Samples are pooled before the level is taken, so longer stretches weigh more than short ones.
  std::vector<float> noise, speech;
  for (const auto& silence : recording.silences) {
    if (silence.beginMs < kSettledMs) continue;
    const std::vector<float> heard = play.Heard(silence, 150);
    noise.insert(noise.end(), heard.begin(), heard.end());
  }
  for (const auto& word : recording.words) {
    if (word.beginMs < kSettledMs) continue;
    const std::vector<float> heard = play.Heard(word, 30);
    speech.insert(speech.end(), heard.begin(), heard.end());
  }
  return {LevelDb(noise), LevelDb(speech)};
}

}  // namespace

SoundChoices EveryChoiceOn() {
  SoundChoices every;
  every.louderDb = 6;
  every.evenOut = true;
  every.noise = NoiseReduction::Strong;
  every.channels = ChannelChoice::Left;
  every.stepBackSeconds = 2;
  return every;
}

ChangeGapFigure MeasureChangeGaps() {
  const SystemSinkInUse systemSink;
  test::PrivatePulse pulse;
  if (!pulse.Running()) return {};
  test::TempDir dir;
  const std::string path = dir.File("tone.wav");
  test::RunToEnd(
      "audiotestsrc wave=sine freq=440 volume=0.25 samplesperbuffer=4800 num-buffers=200 ! "
      "audio/x-raw,rate=48000,channels=2 ! wavenc ! filesink name=out",
      path);
  // The choices build on one another at first and then drop away, so each step differs from the
  // one before, and the last two go from nearly everything on to everything off.
  SoundChoices louder, left, moderate, evenOnly, right, strongest;
  louder.louderDb = 6;
  left = louder;
  left.channels = ChannelChoice::Left;
  moderate = left;
  moderate.noise = NoiseReduction::Moderate;
  evenOnly.evenOut = true;
  right.channels = ChannelChoice::Right;
  strongest = EveryChoiceOn();
  strongest.louderDb = 20;
  const SoundChoices changes[] = {louder, left, moderate, EveryChoiceOn(), evenOnly, right, {}, strongest, {}};

  GstAudioPlayer player;
  test::OpenFile(player, path);
  test::MonitorRecording monitor;
  test::SleepMs(300);
  player.SetStartPosition(0);
  player.Play();
  test::SleepMs(600);
  std::vector<std::int64_t> changedNs;
  for (const SoundChoices& choices : changes) {
    // The time is taken before the call, so a gap that opens while the call is still running falls
    // inside the window searched.
    changedNs.push_back(test::MonotonicNs());
    player.SetSoundChoices(choices);
    test::SleepMs(600);
  }
  player.Stop();
  test::SleepMs(200);
  // A hole in the recording could not be told from a gap in playback, so the whole run is given
  // up.
  if (monitor.Gaps() > 0) return {};
  ChangeGapFigure figure;
  for (const std::int64_t at : changedNs) {
    // The tone is steady, so a stretch below 0.001 is a break in the sound. The window ends 400 ms
    // after a change and the next opens at least 500 ms after it, so no two overlap.
    const std::int64_t gap = monitor.LongestSilence(at - 100 * kNsPerMs, at + 400 * kNsPerMs, 0.001f);
    figure.longestMs = std::max(figure.longestMs, static_cast<double>(gap) / kNsPerMs);
    ++figure.changes;
  }
  return figure;
}

NoiseFigure MeasureNoiseReduction() {
  if (!testing::CanSpeak()) return {kUnmeasured, kUnmeasured};
  const SystemSinkInUse systemSink;
  test::PrivatePulse pulse;
  if (!pulse.Running()) return {kUnmeasured, kUnmeasured};
  test::TempDir dir;
  const std::string path = dir.File("speech-in-noise.wav");
  const testing::SpokenRecording recording = testing::MakeSpokenRecording(kWords, Gaps(), testing::Noise::Pink, 10);
  testing::WriteWav(path, recording);
  SoundChoices strong;
  strong.noise = NoiseReduction::Strong;
  const Levels off = LevelsHeard(PlayOnce(path, {}, recording), recording);
  const Levels reduced = LevelsHeard(PlayOnce(path, strong, recording), recording);
  // Both figures are differences between two plays of the same file. Noise falling from -40 to -55
  // dB gives 15, and speech falling from -20 to -21 dB gives -1, so a negative second figure means
  // speech was lost too.
  return {off.noiseDb - reduced.noiseDb, reduced.speechDb - off.speechDb};
}

double MeasureEvenedSpread() {
  if (!testing::CanSpeak()) return kUnmeasured;
  const SystemSinkInUse systemSink;
  test::PrivatePulse pulse;
  if (!pulse.Running()) return kUnmeasured;
  test::TempDir dir;
  const std::string path = dir.File("two-speakers.wav");
  testing::SpokenRecording recording = testing::MakeSpokenRecording(kWords, Gaps(), testing::Noise::None, 0);
  // Every other turn from a speaker 20 dB quieter.
  const auto quiet = [](std::size_t word) { return word / kTurnWords % 2 == 1; };
  for (std::size_t i = 0; i < recording.words.size(); ++i) {
    if (!quiet(i)) continue;
    const auto& word = recording.words[i];
    const auto perMs = static_cast<std::size_t>(recording.sampleRate / 1000);
    for (auto at = static_cast<std::size_t>(word.beginMs) * perMs;
         at < static_cast<std::size_t>(word.endMs) * perMs && at < recording.samples.size(); ++at)
      recording.samples[at] *= 0.1f;
  }
  // Written after the scaling, because PlayOnce both plays this file and decodes it as its
  // reference.
  testing::WriteWav(path, recording);
  SoundChoices even;
  even.evenOut = true;
  const HeardPlay play = PlayOnce(path, even, recording);
  std::vector<double> loud, quieter;
  for (std::size_t i = 0; i < recording.words.size(); ++i) {
    // The same settling time as in LevelsHeard, so the two need to change together.
    if (recording.words[i].beginMs < 2000) continue;
    (quiet(i) ? quieter : loud).push_back(LevelDb(play.Heard(recording.words[i], 30)));
  }
  // Averages decibels word by word, so each word counts equally whatever its length. Turns left 20
  // dB apart give about 20 and fully levelled ones about 0, give or take the words' own
  // differences. NaN results if either group is empty.
  return Mean(loud) - Mean(quieter);
}

}  // namespace mirelda::bench
