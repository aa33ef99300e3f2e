/*
 * Gives tests a real, playable sound file on disk, with its length and sample rate chosen by the
 * caller.
 */
#pragma once

#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/WavHeader.h"

namespace mirelda::testing {

// Writes a mono 16-bit PCM WAV file of a quiet tone, `milliseconds` long.
inline void WriteToneWav(const std::string& path, int milliseconds, int sampleRate = 8000) {
  // Widened to 64 bits before multiplying: at 8000 Hz, 300000 ms gives 2,400,000,000, too large
  // for a 32-bit int, before the division brings it to 2,400,000 samples.
  const auto samples = static_cast<std::uint32_t>(static_cast<std::int64_t>(sampleRate) * milliseconds / 1000);
  const std::uint32_t dataBytes = samples * 2;
  std::ofstream out(path, std::ios::binary);
  WriteWavHeader(out, sampleRate, 1, dataBytes);
  std::vector<std::int16_t> pcm(samples);
  for (std::uint32_t i = 0; i < samples; ++i) {
    pcm[i] = static_cast<std::int16_t>(2000 * std::sin(2 * 3.14159265 * 440 * i / sampleRate));
  }
  out.write(reinterpret_cast<const char*>(pcm.data()), static_cast<std::streamsize>(dataBytes));
}

}  // namespace mirelda::testing
