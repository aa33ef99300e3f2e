#include "transcript/export/DocumentLines.h"

#include <vector>

#include "transcript/export/CueStamps.h"
#include "transcript/export/SpeakerLabel.h"

namespace mirelda {

namespace {

constexpr std::size_t kProgressStep = std::size_t{1} << 18;  // bytes

// Adds the text from `at` up to `end`, a speaker label at its start (after
// spaces) set apart.
void AddTextWithLabel(std::vector<TextRun>& runs, std::string_view line, std::size_t at, std::size_t end) {
  std::size_t nameAt = at;
  while (nameAt < end && (line[nameAt] == ' ' || line[nameAt] == '\t')) ++nameAt;
  const std::optional<SpeakerLabel> label = SpeakerLabelAt(line.substr(nameAt, end - nameAt));
  if (label) {
    if (nameAt > at) runs.push_back({RunKind::Text, line.substr(at, nameAt - at)});
    const std::size_t labelEnd = nameAt + label->name.size() + 1;  // the colon
    runs.push_back({RunKind::Speaker, line.substr(nameAt, labelEnd - nameAt)});
    at = labelEnd;
  }
  if (end > at) runs.push_back({RunKind::Text, line.substr(at, end - at)});
}

void CutLine(std::string_view line, std::vector<TextRun>& runs) {
  runs.clear();
  std::size_t at = 0;
  for (const FoundTimestamp& stamp : CueStampsIn(line)) {
    AddTextWithLabel(runs, line, at, stamp.begin);
    runs.push_back({RunKind::Timestamp, line.substr(stamp.begin, stamp.end - stamp.begin)});
    at = stamp.end;
  }
  AddTextWithLabel(runs, line, at, line.size());
}

}  // namespace

void ForEachDocumentLine(std::string_view text, const DocumentLine& line, const ExportProgress& progress) {
  std::vector<TextRun> runs;
  std::size_t reported = 0;
  std::size_t start = 0;
  // A last line break ends the last line rather than starting one more.
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    CutLine(text.substr(start, end - start), runs);
    line(runs);
    if (end - reported >= kProgressStep) {
      Report(progress, static_cast<double>(end) / static_cast<double>(text.size()));
      reported = end;
    }
    start = end + 1;
  }
}

}  // namespace mirelda
