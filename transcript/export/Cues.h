#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "transcript/export/ExportProgress.h"

namespace mirelda {

// A cue's lines are wrapped at this many characters, and a cue shows at
// most two lines: the usual limits for subtitles that can be read in time.
inline constexpr std::size_t kCueLineWidth = 42;
inline constexpr std::size_t kMaxCueLines = 2;
// How long the last cue lasts when the sound's end does not say.
inline constexpr std::int64_t kLastCueMs = 5000;

// One subtitle: its time on the recording and its lines, which point into
// the transcript's text: a day's transcript makes a quarter of a million
// cues, and copying their text would cost more than all else.
struct Cue {
  std::int64_t startMs = 0;
  std::int64_t endMs = 0;
  // As written in the transcript, the speaker label included.
  std::vector<std::string_view> lines;
  // The name of the speaker label that opened these words, if any; it
  // stays with every cue that the words are split into.
  std::string_view speaker;
  // Bytes of the label at the start of lines[0]: on the first cue of the
  // words only.
  std::size_t labelLength = 0;
  friend bool operator==(const Cue&, const Cue&) = default;
};

struct CueOptions {
  // The time of recording start, taken off every timestamp.
  std::int64_t recordingStartMs = 0;
  // The length of the open sound, where the last cue ends.
  std::optional<std::int64_t> soundLengthMs;
};

struct CueList {
  std::vector<Cue> cues;
  // Characters of text before the first timestamp, which no cue holds.
  std::size_t charactersLeftOut = 0;
};

// The cues of a transcript (UTF-8, lines ending in '\n'), pointing into
// `text`, which must outlive them. Each timestamp
// that starts a cue (see CueStampsIn) begins one, holding the text up to the
// next such timestamp, its lines trimmed and the empty ones dropped; the cue
// ends where the next timestamp starts, the last one at the end of the sound
// or kLastCueMs after its start. Text longer than two lines is shown as
// several cues that share the time in proportion to their length. A
// timestamp at the same time as the one before shares its span likewise.
// Timestamps out of order, or before the time of recording start, throw
// mirelda::Error naming the line.
CueList MakeCues(std::string_view text, const CueOptions& options, const ExportProgress& progress = {});

// Characters (not bytes) of UTF-8 text.
std::size_t CharacterCount(std::string_view text);

}  // namespace mirelda
