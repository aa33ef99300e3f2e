#pragma once

#include <functional>
#include <span>
#include <string_view>

#include "transcript/export/ExportProgress.h"

namespace mirelda {

// What a piece of a line is, for a document to set it apart.
enum class RunKind { Text, Timestamp, Speaker };

struct TextRun {
  RunKind kind = RunKind::Text;
  std::string_view text;
  friend bool operator==(const TextRun&, const TextRun&) = default;
};

using DocumentLine = std::function<void(std::span<const TextRun> runs)>;

// Calls `line` for each line of the transcript (UTF-8, lines ending in
// '\n'), in order, with the line cut into runs that together are the whole
// line: the timestamps that start a cue (see CueStampsIn), the speaker
// label ("Anna:", without the spaces after it) at the start of the line or
// right after such a timestamp, and the text between. An empty line has no
// runs. The runs point into `text`.
void ForEachDocumentLine(std::string_view text, const DocumentLine& line, const ExportProgress& progress = {});

}  // namespace mirelda
