#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace mirelda {

// Bare audio streams with no index and no stated length, whose frames each
// say in their header how long they are and how many samples they hold.
enum class BareCodec {
  Adts,  // AAC in ADTS frames (.aac)
  Ac3,   // AC-3 and E-AC-3 (.ac3, .eac3)
  Amr,   // AMR-NB and AMR-WB with their "#!AMR" magic (.amr, .awb)
};

struct FrameCount {
  std::int64_t samples = 0;
  int rate = 0;  // of the first frame
};

// Counts the samples of the whole frames in `stream`, which starts where
// the codec's data starts (after any tag). Bytes that belong to no frame are
// skipped up to the next frame that another frame follows, much as
// GStreamer's parsers find their way back into a damaged stream; a frame
// cut short at the end does not count. Empty when there is no frame.
std::optional<FrameCount> CountFrames(BareCodec codec, std::span<const unsigned char> stream);

}  // namespace mirelda
