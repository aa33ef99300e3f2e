#include "tests/player/BurstFiles.h"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <numbers>
#include <random>
#include <stdexcept>

namespace mirelda::test {
namespace {

void PutLe(std::ofstream& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.put(static_cast<char>(value >> (8 * i)));
}

void WriteHeader(std::ofstream& out, int rate, int channels, std::uint32_t dataBytes) {
  out.write("RIFF", 4);
  PutLe(out, 36 + dataBytes, 4);
  out.write("WAVEfmt ", 8);
  PutLe(out, 16, 4);
  PutLe(out, 1, 2);  // PCM
  PutLe(out, static_cast<std::uint32_t>(channels), 2);
  PutLe(out, static_cast<std::uint32_t>(rate), 4);
  PutLe(out, static_cast<std::uint32_t>(rate * channels * 2), 4);
  PutLe(out, static_cast<std::uint32_t>(channels * 2), 2);
  PutLe(out, 16, 2);
  out.write("data", 4);
  PutLe(out, dataBytes, 4);
}

// One burst and its silence. The file repeats it, noise and all, which
// does not matter to finding pauses.
std::vector<std::int16_t> Period(int rate, int channels, std::minstd_rand& random) {
  const int frames = rate * kPeriodMs / 1000;
  const int toneFrames = rate * kToneMs / 1000;
  std::uniform_int_distribution<int> noise(-30, 30);  // some -60 dB
  std::vector<std::int16_t> samples(static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels));
  for (int frame = 0; frame < frames; ++frame) {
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
  WriteHeader(out, rate, channels, static_cast<std::uint32_t>(periods) * periodBytes);
  for (int i = 0; i < periods; ++i) out.write(reinterpret_cast<const char*>(period.data()), periodBytes);
  if (!out) throw std::runtime_error("cannot write " + path);
}

std::vector<Pause> BurstSilences(int periods) {
  std::vector<Pause> silences;
  for (int i = 0; i < periods; ++i)
    silences.push_back({std::int64_t{i} * kPeriodMs + kToneMs, std::int64_t{i + 1} * kPeriodMs});
  return silences;
}

}  // namespace mirelda::test
