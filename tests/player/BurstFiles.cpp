/*
 * Writes a WAV file of regular tone bursts, each followed by near silence, and lists where those
 * silences lie, so that found pauses can be compared with known ones. One period is built in
 * memory and written repeatedly. The fixed seed makes the samples the same on each run.
 */
#include "tests/player/BurstFiles.h"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <numbers>
#include <random>
#include <stdexcept>

#include "tests/support/WavHeader.h"

namespace mirelda::test {
namespace {

// One burst and its silence. The file repeats it, noise and all, which
// does not matter to finding pauses.
std::vector<std::int16_t> Period(int rate, int channels, std::minstd_rand& random) {
  // The times match BurstSilences exactly when both products divide by 1000; otherwise the frame
  // counts are rounded down.
  const int frames = rate * kPeriodMs / 1000;
  const int toneFrames = rate * kToneMs / 1000;
  std::uniform_int_distribution<int> noise(-30, 30);  // some -60 dB
  std::vector<std::int16_t> samples(static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels));
  for (int frame = 0; frame < frames; ++frame) {
    // The channels share the tone, but each draws its own noise.
    const double tone = frame < toneFrames ? 10000 * std::sin(2 * std::numbers::pi * 440 * frame / rate) : 0;
    for (int channel = 0; channel < channels; ++channel)
      samples[static_cast<std::size_t>(frame * channels + channel)] =
          static_cast<std::int16_t>(std::lround(tone) + noise(random));
  }
  return samples;
}

}  // namespace

void WriteBurstWav(const std::string& path, int periods, int rate, int channels) {
  std::minstd_rand random(5);
  const std::vector<std::int16_t> period = Period(rate, channels, random);
  const auto periodBytes = static_cast<std::uint32_t>(period.size() * sizeof(std::int16_t));
  std::ofstream out(path, std::ios::binary);
  // The header comes first and states the size of all the periods.
  testing::WriteWavHeader(out, rate, channels, static_cast<std::uint32_t>(periods) * periodBytes);
  for (int i = 0; i < periods; ++i) out.write(reinterpret_cast<const char*>(period.data()), periodBytes);
  if (!out) throw std::runtime_error("cannot write " + path);
}

// Silence i runs from the end of tone i to the start of the next period; zero periods give an
// empty list.
std::vector<Pause> BurstSilences(int periods) {
  std::vector<Pause> silences;
  for (int i = 0; i < periods; ++i)
    silences.push_back({std::int64_t{i} * kPeriodMs + kToneMs, std::int64_t{i + 1} * kPeriodMs});
  return silences;
}

}  // namespace mirelda::test
