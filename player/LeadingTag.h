#pragma once

#include <cstddef>
#include <span>
#include <string>

namespace mirelda {

// The size of the ID3v2 tag at the start of a file (0 when there is none),
// measured as GStreamer's tag reader measures it before it passes the rest
// of the file on to a parser.
std::size_t LeadingId3v2Bytes(std::span<const unsigned char> start);
std::size_t LeadingId3v2Bytes(const std::string& path);

}  // namespace mirelda
