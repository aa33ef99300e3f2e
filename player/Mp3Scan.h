#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace mirelda {

// What one pass over every frame of an MPEG audio file tells. A VBR file
// without a Xing header carries no length that GStreamer could read after
// preroll, and estimates from the bit rate drift by seconds over an hour;
// and GStreamer's parser only learns where frames start by reading up to
// them, which is what makes a first jump far into a long file slow.
struct Mp3Scan {
  std::int64_t lengthNs = 0;
  int rate = 0;
  int samplesPerFrame = 0;
  // File offsets of audio frames 0, step, 2 * step, ... (the Xing frame,
  // which holds no sound, is not counted).
  std::vector<std::int64_t> frameOffsets;
  std::int64_t framesPerOffset = 1;
};

// Empty when the file cannot be scanned (not a plain file, not MPEG audio).
std::optional<Mp3Scan> ScanMp3(const std::string& path);

}  // namespace mirelda
