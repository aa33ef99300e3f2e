#pragma once

#include <cstdint>

namespace mirelda {

// How far what is heard lies ahead of the stream's position (behind it when
// negative) when the stretcher plays at `rate`, in nanoseconds of the
// recording, a flow that has played `playedNs` so far.
std::int64_t StretcherLeadNs(double rate, std::int64_t playedNs);

}  // namespace mirelda
