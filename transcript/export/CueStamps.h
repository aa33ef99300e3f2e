#pragma once

#include <string_view>
#include <vector>

#include "transcript/Timestamps.h"

namespace mirelda {

// The timestamps of one line that mark where a new piece of speech starts,
// in order. Any timestamp at the start of the line counts, and so does one
// inside the line in brackets, parentheses or hashes, or with its hours
// (hh:mm:ss), as Insert timestamp writes them. A shorter bare time inside
// the line ("we met at 10:30") is a clock time in running text and stays
// text: read as a timestamp it would put its words ten minutes into the
// recording, out of order with the rest.
std::vector<FoundTimestamp> CueStampsIn(std::string_view line);

}  // namespace mirelda
