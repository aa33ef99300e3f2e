#pragma once

#include <string>
#include <string_view>

#include "transcript/export/ExportProgress.h"

namespace mirelda {

// The transcript (UTF-8, lines ending in '\n') as an OpenDocument text
// file's bytes: a paragraph per line, timestamps in grey, speaker labels in
// bold, and `heading`, unless empty, as a heading above them. Safe to call
// off the main thread.
std::string OdtBytes(std::string_view text, const std::string& heading, const ExportProgress& progress = {});

}  // namespace mirelda
