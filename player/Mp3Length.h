#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace mirelda {

// Length of an MPEG audio file in nanoseconds, counted by scanning every
// frame. A VBR file without a Xing header carries no length that GStreamer
// could read after preroll, and estimates from the bit rate drift by seconds
// over an hour. Empty when the file cannot be scanned.
std::optional<std::int64_t> Mp3LengthNs(const std::string& path);

}  // namespace mirelda
