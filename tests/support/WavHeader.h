#pragma once

#include <cstdint>
#include <ostream>

namespace mirelda::testing {

// The header of a 16-bit PCM WAV file, to be followed by `dataBytes` of
// interleaved little-endian samples.
inline void WriteWavHeader(std::ostream& out, int rate, int channels, std::uint32_t dataBytes) {
  const auto put = [&out](std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>(value >> (8 * i)));
  };
  const auto frameBytes = static_cast<std::uint32_t>(channels * 2);
  out.write("RIFF", 4);
  put(36 + dataBytes, 4);
  out.write("WAVEfmt ", 8);
  put(16, 4);
  put(1, 2);  // PCM
  put(static_cast<std::uint32_t>(channels), 2);
  put(static_cast<std::uint32_t>(rate), 4);
  put(static_cast<std::uint32_t>(rate) * frameBytes, 4);
  put(frameBytes, 2);
  put(16, 2);
  out.write("data", 4);
  put(dataBytes, 4);
}

}  // namespace mirelda::testing
