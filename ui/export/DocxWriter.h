#pragma once

#include <string>
#include <string_view>

#include "transcript/export/ExportProgress.h"

namespace mirelda {

// The transcript (UTF-8, lines ending in '\n') as a Word document's bytes:
// a paragraph per line, timestamps in grey, speaker labels in bold, and
// `heading`, unless empty, as a heading above them. Only the parts Word
// needs are written: the document, its styles and the package's lists.
std::string DocxBytes(std::string_view text, const std::string& heading, const ExportProgress& progress = {});

}  // namespace mirelda
