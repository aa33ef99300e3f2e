/*
 * Turns a timestamped transcript into timed cues in two passes: TurnReader cuts the text at its
 * cue stamps into turns, then MakeCues hands each run of turns with one time to AppendGroup, which
 * wraps the words and shares out the time up to the next run. Reading must finish first, because a
 * run ends where a later turn starts, and a timestamp out of order throws before any cue is made.
 * Turns hold views into the caller's text, so it must stay unchanged meanwhile. Words before the
 * first timestamp have no time and are only counted.
 */
#include "transcript/export/Cues.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "common/Error.h"
#include "transcript/export/CueStamps.h"
#include "transcript/export/SpeakerLabel.h"

namespace mirelda {

namespace {

// How often, in bytes of text, the work says how far it has come.
constexpr std::size_t kProgressStep = std::size_t{1} << 18;

std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") + 1 - first);
}

// The words spoken from one timestamp to the next.
struct Turn {
  std::int64_t ms = 0;
  std::string_view text;
};

// Where each cue starts in the text, checked for order.
class TurnReader {
 public:
  TurnReader(std::string_view text, const CueOptions& options) : text_(text), options_(options) {}

  // The turns, and the text before the first.
  void Read(std::vector<Turn>& turns, std::string_view& before, const ExportProgress& progress) {
    std::size_t lineStart = 0;
    std::size_t reported = 0;
    // The `<=` lets an empty text, or the empty line after a final '\n', through once; lineStart
    // then becomes size + 1 and the loop ends.
    for (int lineNumber = 1; lineStart <= text_.size(); ++lineNumber) {
      std::size_t lineEnd = text_.find('\n', lineStart);
      if (lineEnd == std::string_view::npos) lineEnd = text_.size();
      const std::string_view line = text_.substr(lineStart, lineEnd - lineStart);
      for (const FoundTimestamp& stamp : CueStampsIn(line)) {
        // Close must come before push_back: it gives the words up to this stamp to the turn
        // already open, or to `before` when there is none yet.
        Close(turns, before, lineStart + stamp.begin);
        turns.push_back({TimeOf(line, stamp, lineNumber), {}});
        openAt_ = lineStart + stamp.end;
      }
      if (lineEnd - reported >= kProgressStep) {
        Report(progress, static_cast<double>(lineEnd) / static_cast<double>(text_.size()));
        reported = lineEnd;
      }
      lineStart = lineEnd + 1;
    }
    Close(turns, before, text_.size());
  }

 private:
  void Close(std::vector<Turn>& turns, std::string_view& before, std::size_t end) {
    const std::string_view open = text_.substr(openAt_, end - openAt_);
    if (turns.empty()) {
      before = open;
    } else {
      turns.back().text = open;
    }
  }

  std::int64_t TimeOf(std::string_view line, const FoundTimestamp& stamp, int lineNumber) {
    const std::string_view written = line.substr(stamp.begin, stamp.end - stamp.begin);
    // Cue times count from the recording start: with a start of 01:30:00, the stamp 01:30:05 gives
    // 5000 ms.
    const std::int64_t ms = stamp.ms - options_.recordingStartMs;
    if (ms < 0) {
      throw Error("Line " + std::to_string(lineNumber) + ": the timestamp " + std::string(written) +
                  " is earlier than the time of recording start. Nothing was exported");
    }
    // Equal times pass, so the turns come out in non-decreasing order, and MakeCues can find turns
    // of one time side by side.
    if (previous_ && ms < previous_->ms) {
      throw Error("Line " + std::to_string(lineNumber) + ": the timestamp " + std::string(written) +
                  " is earlier than " + std::string(previous_->written) + " on line " +
                  std::to_string(previous_->line) +
                  " above it. Put the timestamps in order and export again; nothing was exported");
    }
    previous_ = Previous{ms, written, lineNumber};
    return ms;
  }

  struct Previous {
    std::int64_t ms;
    std::string_view written;
    int line;
  };

  std::string_view text_;
  const CueOptions& options_;
  // Just past the last stamp read, or 0 before the first, so a stamp never becomes part of the
  // words.
  std::size_t openAt_ = 0;
  std::optional<Previous> previous_;
};

// A line longer than the width broken at spaces into as few lines as it
// needs, of about equal length, so that no line is left with a single word;
// a word longer than the width keeps a line of its own.
void AppendWrapped(std::string_view line, std::vector<std::string_view>& lines) {
  for (std::size_t characters = CharacterCount(line); characters > kCueLineWidth;
       characters = CharacterCount(line)) {
    // Rounded up: if the width were 40, 90 characters would need 3 pieces, so the ideal break is
    // near character 30, not 40. The rest is measured afresh after each cut.
    const std::size_t pieces = (characters + kCueLineWidth - 1) / kCueLineWidth;
    const double ideal = static_cast<double>(characters) / static_cast<double>(pieces);
    std::size_t breakAt = std::string_view::npos;
    double bestDistance = 0;
    std::size_t index = 0;  // in characters
    for (std::size_t i = 0; i < line.size(); ++i) {
      if ((static_cast<unsigned char>(line[i]) & 0xC0) == 0x80) continue;
      // Past the width the scan goes on only while it has met no space, so an overlong first word
      // is cut at the first space after it.
      if (index > kCueLineWidth && breakAt != std::string_view::npos) break;
      if (line[i] == ' ' || line[i] == '\t') {
        const double distance = std::abs(static_cast<double>(index) - ideal);
        if (breakAt == std::string_view::npos || (index <= kCueLineWidth && distance < bestDistance)) {
          breakAt = i;
          bestDistance = distance;
        }
      }
      ++index;
    }
    if (breakAt == std::string_view::npos) break;
    lines.push_back(Trimmed(line.substr(0, breakAt)));
    // `line` has no blanks at its ends, so both sides of a break hold words and each round makes
    // the rest shorter.
    line = Trimmed(line.substr(breakAt));
  }
  lines.push_back(line);
}

// The turn's text as cue lines: trimmed, empty ones dropped, long ones
// wrapped.
std::vector<std::string_view> CueLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = Trimmed(text.substr(start, end - start));
    if (!line.empty()) AppendWrapped(line, lines);
    start = end + 1;
  }
  return lines;
}

// Turns at one time, each split into cues of at most two lines, which
// share [startMs, endMs) in proportion to their characters.
void AppendGroup(std::vector<Cue>& cues, std::span<const Turn> group, std::int64_t startMs, std::int64_t endMs) {
  const std::size_t first = cues.size();
  std::vector<std::size_t> weights;
  for (const Turn& turn : group) {
    const std::vector<std::string_view> lines = CueLines(turn.text);
    if (lines.empty()) continue;
    // Sought in the turn's first line only. The name goes on every cue of the turn, but
    // labelLength is set just on the first, where the label's own text stands.
    const std::optional<SpeakerLabel> label = SpeakerLabelAt(lines.front());
    for (std::size_t i = 0; i < lines.size(); i += kMaxCueLines) {
      Cue cue;
      std::size_t weight = 0;
      for (std::size_t j = i; j < std::min(lines.size(), i + kMaxCueLines); ++j) {
        cue.lines.push_back(lines[j]);
        weight += CharacterCount(lines[j]);
      }
      if (label) {
        cue.speaker = label->name;
        if (i == 0) cue.labelLength = std::min(label->length, cue.lines.front().size());
      }
      cues.push_back(std::move(cue));
      weights.push_back(weight);
    }
  }
  // When every turn is blank there are no weights, and the loop below never divides by this zero.
  std::size_t total = 0;
  for (const std::size_t weight : weights) total += weight;
  const std::int64_t span = endMs - startMs;
  std::size_t before = 0;
  for (std::size_t i = 0; i < weights.size(); ++i) {
    Cue& cue = cues[first + i];
    // Both ends come from the same running total, so rounding leaves no gap or overlap: weights 10
    // and 20 over 6000 ms give 0-2000 and 2000-6000, and the last cue ends exactly at endMs.
    cue.startMs = startMs + span * static_cast<std::int64_t>(before) / static_cast<std::int64_t>(total);
    before += weights[i];
    cue.endMs = startMs + span * static_cast<std::int64_t>(before) / static_cast<std::int64_t>(total);
  }
}

std::int64_t LastCueEnd(std::int64_t startMs, const CueOptions& options) {
  // A sound length at or before the start is ignored, as the cue would otherwise end no later than
  // it begins.
  if (options.soundLengthMs && *options.soundLengthMs > startMs) return *options.soundLengthMs;
  return startMs + kLastCueMs;
}

}  // namespace

// Counts the bytes that are not UTF-8 continuation bytes, so a two-byte "é" is one character; a
// combining mark counts separately.
std::size_t CharacterCount(std::string_view text) {
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

CueList MakeCues(std::string_view text, const CueOptions& options, const ExportProgress& progress) {
  std::vector<Turn> turns;
  std::string_view before = text;
  TurnReader(text, options).Read(turns, before, Part(progress, 0, 0.5));

  CueList list;
  // Without any timestamp `before` is the whole text, so the list has no cues and all the trimmed
  // text counts as left out.
  list.charactersLeftOut = CharacterCount(Trimmed(before));
  list.cues.reserve(turns.size() * 2);
  const ExportProgress making = Part(progress, 0.5, 1);
  std::size_t reported = 0;
  for (std::size_t i = 0; i < turns.size();) {
    // Turns with the same time are taken together; one by one, all but the last would get a span
    // of zero length.
    std::size_t next = i + 1;
    while (next < turns.size() && turns[next].ms == turns[i].ms) ++next;
    const std::int64_t end = next < turns.size() ? turns[next].ms : LastCueEnd(turns[i].ms, options);
    AppendGroup(list.cues, std::span<const Turn>(turns).subspan(i, next - i), turns[i].ms, end);
    if (next - reported >= 4096) {
      Report(making, static_cast<double>(next) / static_cast<double>(turns.size()));
      reported = next;
    }
    i = next;
  }
  return list;
}

}  // namespace mirelda
