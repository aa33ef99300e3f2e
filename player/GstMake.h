#pragma once

#include <string>

#include "player/GstHandles.h"

namespace mirelda {

// The pieces every pipeline of the program is built from. Each throws
// mirelda::Error when it cannot be made: in GStreamer's own words, or
// naming the element that is not installed.

// What GStreamer says went wrong, when it says nothing.
inline constexpr const char* kUnknownGstError = "Unknown error code";
std::string ErrorText(const GError* error);

// The file: URI of a local path.
std::string FileUri(const std::string& path);

// A new element of `factory`, owned by the caller.
gsthandles::ElementPtr MakeElement(const char* factory);

// A bin built from a pipeline description, its open pads ghosted.
gsthandles::ElementPtr ParseBin(const char* description);

}  // namespace mirelda
