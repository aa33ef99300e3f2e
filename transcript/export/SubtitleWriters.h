#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "transcript/TranscriptDocument.h"
#include "transcript/export/Cues.h"
#include "transcript/export/ExportProgress.h"

namespace mirelda {

// "01:02:03,456": a SubRip time. Hours take a third digit past 99.
std::string SubRipTime(std::int64_t ms);
// "01:02:03.456": a WebVTT time.
std::string WebVttTime(std::int64_t ms);

// The cues as a SubRip file: numbered from 1, UTF-8, lines ending in CR LF.
// The text goes as written, speaker labels included.
void WriteSubRip(const std::vector<Cue>& cues, const PieceSink& sink, const ExportProgress& progress = {});

// The cues as a WebVTT file: its header, then each cue with its speaker as
// a voice tag ("<v Anna>") in place of the label, and & < > escaped as the
// format requires. Lines end in LF.
void WriteWebVtt(const std::vector<Cue>& cues, const PieceSink& sink, const ExportProgress& progress = {});

}  // namespace mirelda
