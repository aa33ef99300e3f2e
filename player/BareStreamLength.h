#pragma once

#include <gst/gst.h>

#include <cstdint>
#include <optional>
#include <string>

namespace mirelda {

// The length of a file that is one bare audio stream, read by `parser` (see
// Playbin::BareStreamParser), found by walking every frame of the file.
// Such streams carry no index and usually no length, and GStreamer's parsers
// only estimate one from the bit rate once they have read a while. For MP3
// the walk also tells the parser where frames start, for fast exact jumps.
// Empty for a stream this does not know or a file that cannot be walked.
std::optional<std::int64_t> BareStreamLengthNs(GstElement* parser, const std::string& path);

}  // namespace mirelda
