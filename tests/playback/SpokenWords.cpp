/*
 * Builds speech recordings whose words and silences lie at known places. Each word is spoken by
 * espeak-ng, parsed from its WAV output, trimmed to its sound and cached for the life of the
 * process. The words are then laid out between the requested gaps while their spans are noted, and
 * noise is scaled against the speech power and mixed in last, over the finished layout. Writing to
 * disk is a separate step that converts the float samples to 16 bits.
 */
#include "tests/playback/SpokenWords.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <random>
#include <stdexcept>

#include "tests/support/WavHeader.h"

namespace mirelda::testing {
namespace {

struct Word {
  int sampleRate = 0;
  std::vector<float> samples;
};

std::uint32_t ReadU32(const unsigned char* bytes) {
  // The top byte is made unsigned before its shift, since a value of 128 or more would reach the
  // sign bit of an int.
  return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

// espeak-ng writes a 16-bit mono WAV to its standard output, whose data
// chunk claims an unknown length: everything after it is sound.
Word Speak(const std::string& text) {
  const std::string command = "espeak-ng --stdout '" + text + "'";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) throw std::runtime_error("cannot run espeak-ng");
  std::vector<unsigned char> bytes;
  unsigned char buffer[65536];
  for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
    bytes.insert(bytes.end(), buffer, buffer + got);
  pclose(pipe);
  // popen succeeds once the shell starts, so a missing espeak-ng shows up here, as output too
  // short to hold a WAV header.
  if (bytes.size() < 44 || std::memcmp(bytes.data(), "RIFF", 4) != 0) throw std::runtime_error("no WAV from espeak-ng");
  Word word;
  // Chunks follow the 12-byte RIFF header, each with a 4-byte id and a 4-byte size. A 16-byte "fmt
  // " chunk at 12 puts the next one at 12 + 8 + 16 = 36.
  std::size_t at = 12;
  while (at + 8 <= bytes.size()) {
    const std::uint32_t size = ReadU32(&bytes[at + 4]);
    if (std::memcmp(&bytes[at], "fmt ", 4) == 0) word.sampleRate = static_cast<int>(ReadU32(&bytes[at + 12]));
    if (std::memcmp(&bytes[at], "data", 4) == 0) {
      for (std::size_t i = at + 8; i + 1 < bytes.size(); i += 2)
        word.samples.push_back(static_cast<std::int16_t>(bytes[i] | bytes[i + 1] << 8) / 32768.0f);
      break;
    }
    at += 8 + size;
  }
  return word;
}

// The word is where its sound rises above 40 dB below its peak.
Word Trimmed(Word word) {
  float peak = 0;
  for (const float sample : word.samples) peak = std::max(peak, std::abs(sample));
  // 40 dB is a factor of 100 in amplitude: a peak of 0.5 gives a threshold of 0.005. With a peak
  // of 0 every sample passes, so a silent word is kept whole.
  const auto loud = [&](float sample) { return std::abs(sample) >= peak / 100; };
  const auto first = std::find_if(word.samples.begin(), word.samples.end(), loud);
  // base() of the reverse iterator points one past the last loud sample, so the half-open copy
  // below includes that sample.
  const auto last = std::find_if(word.samples.rbegin(), word.samples.rend(), loud).base();
  word.samples = std::vector<float>(first, last);
  return word;
}

const Word& Spoken(const std::string& text) {
  static std::map<std::string, Word> made;
  const auto found = made.find(text);
  if (found != made.end()) return found->second;
  // Map nodes stay put as others are added, so a returned reference remains valid while further
  // words are spoken.
  return made.emplace(text, Trimmed(Speak(text))).first->second;
}

// Paul Kellet's economical pink filter over white noise.
std::vector<float> PinkNoise(std::size_t count, std::mt19937& random) {
  std::normal_distribution<float> white(0, 1);
  float b0 = 0, b1 = 0, b2 = 0;
  std::vector<float> noise(count);
  for (float& sample : noise) {
    const float w = white(random);
    b0 = 0.99765f * b0 + w * 0.0990460f;
    b1 = 0.96300f * b1 + w * 0.2965164f;
    b2 = 0.57000f * b2 + w * 1.0526913f;
    sample = b0 + b1 + b2 + w * 0.1848f;
  }
  return noise;
}

// Integrated white noise, leaking slowly so that it stays near zero.
std::vector<float> BrownNoise(std::size_t count, std::mt19937& random) {
  std::normal_distribution<float> white(0, 1);
  float level = 0;
  std::vector<float> noise(count);
  // At 0.998 a sample's contribution fades to about 37% after 500 samples.
  for (float& sample : noise) sample = level = 0.998f * level + white(random);
  return noise;
}

double MeanSquare(const std::vector<float>& samples, std::size_t from, std::size_t to) {
  double sum = 0;
  for (std::size_t i = from; i < to; ++i) sum += double{samples[i]} * samples[i];
  // An empty range gives 0 rather than 0 / 0.
  return sum / static_cast<double>(std::max<std::size_t>(1, to - from));
}

}  // namespace

void WriteWav(const std::string& path, const SpokenRecording& recording) {
  std::vector<std::int16_t> pcm;
  pcm.reserve(recording.samples.size());
  // Mixed noise can push samples past full scale; clamping first keeps the conversion in range, so
  // 1.5 becomes 32767.
  for (const float sample : recording.samples)
    pcm.push_back(static_cast<std::int16_t>(std::clamp(sample, -1.0f, 1.0f) * 32767));
  const auto dataBytes = static_cast<std::uint32_t>(pcm.size() * sizeof(std::int16_t));
  std::ofstream out(path, std::ios::binary);
  WriteWavHeader(out, recording.sampleRate, 1, dataBytes);
  out.write(reinterpret_cast<const char*>(pcm.data()), dataBytes);
  if (!out) throw std::runtime_error("cannot write " + path);
}

bool CanSpeak() { return std::system("espeak-ng --version >/dev/null 2>&1") == 0; }

SpokenRecording MakeSpokenRecording(const std::vector<std::string>& words, const std::vector<int>& gapsMs,
                                    Noise noise, double snrDb) {
  if (gapsMs.size() != words.size() + 1) throw std::invalid_argument("one gap more than words");
  SpokenRecording recording;
  recording.sampleRate = Spoken(words.front()).sampleRate;
  const auto toMs = [&](std::size_t sample) {
    return static_cast<std::int64_t>(sample) * 1000 / recording.sampleRate;
  };
  std::vector<float>& out = recording.samples;
  double speechEnergy = 0;
  std::size_t speechSamples = 0;
  for (std::size_t i = 0; i <= words.size(); ++i) {
    const std::size_t gapStart = out.size();
    // The gap rounds down to whole samples, and spans are measured from the result: 250 ms at
    // 22050 Hz is 5512 samples, which toMs reports as 249.
    out.resize(out.size() + static_cast<std::size_t>(gapsMs[i]) * recording.sampleRate / 1000, 0.0f);
    recording.silences.push_back({toMs(gapStart), toMs(out.size())});
    // The last pass only adds the silence after the final word.
    if (i == words.size()) break;
    const Word& word = Spoken(words[i]);
    const std::size_t wordStart = out.size();
    out.insert(out.end(), word.samples.begin(), word.samples.end());
    recording.words.push_back({toMs(wordStart), toMs(out.size())});
    // Mean square times length gives back the word's energy, so long words weigh more in the
    // average power.
    speechEnergy += MeanSquare(out, wordStart, out.size()) * static_cast<double>(word.samples.size());
    speechSamples += word.samples.size();
  }
  if (noise == Noise::None) return recording;
  // The fixed seed repeats the same noise on every run, keeping test results stable.
  std::mt19937 random(7);
  const std::vector<float> added = noise == Noise::Pink ? PinkNoise(out.size(), random) : BrownNoise(out.size(), random);
  // Decibels of power: an snrDb of 20 asks for noise at 1/100 of the speech power.
  const double wanted = speechEnergy / static_cast<double>(speechSamples) / std::pow(10.0, snrDb / 10);
  // Power grows with the square of the gain, hence the root: wanted 0.0001 against a measured 4
  // gives 0.005.
  const auto gain = static_cast<float>(std::sqrt(wanted / MeanSquare(added, 0, added.size())));
  for (std::size_t i = 0; i < out.size(); ++i) out[i] += gain * added[i];
  return recording;
}

}  // namespace mirelda::testing
