/*
 * Turns a list of cues into SubRip or WebVTT text. Both writers share one path: a loop calls the
 * format's lambda for each cue, the lambda adds short strings to a buffer, and the buffer goes to
 * the sink once it is full enough. The loop's closing flush delivers the rest, so the lambdas do
 * not flush.
 */
#include "transcript/export/SubtitleWriters.h"

#include <cstdio>
#include <string_view>

namespace mirelda {

namespace {

// Output is handed on in pieces of about this size.
constexpr std::size_t kPieceBytes = std::size_t{1} << 16;
constexpr std::size_t kProgressEvery = 4096;  // cues

// Negative times are written as zero. 3723456 ms splits into 1 h, 2 min, 3 s and 456 ms; the hours
// are not wrapped.
std::string ClockTime(std::int64_t ms, char fractionMark) {
  if (ms < 0) ms = 0;
  char text[48];
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld%c%03lld", static_cast<long long>(ms / 3'600'000),
                static_cast<long long>(ms / 60'000 % 60), static_cast<long long>(ms / 1000 % 60), fractionMark,
                static_cast<long long>(ms % 1000));
  return text;
}

// Collects the file's text and hands it on in pieces, so that a long file
// is never held whole.
class PieceWriter {
 public:
  explicit PieceWriter(const PieceSink& sink) : sink_(sink) { buffer_.reserve(kPieceBytes + 1024); }
  // Does not flush: when a throw ends the export, the text still in the buffer is dropped.
  ~PieceWriter() = default;

  // The size is checked after appending, so a piece may exceed kPieceBytes, but it never ends
  // inside the text of one call.
  void Add(std::string_view text) {
    buffer_ += text;
    if (buffer_.size() >= kPieceBytes) Flush();
  }
  void Flush() {
    if (!buffer_.empty()) sink_(buffer_);
    buffer_.clear();
  }

 private:
  // The caller's sink, not a copy, so it must outlive the writer.
  const PieceSink& sink_;
  std::string buffer_;
};

// `from` is the first byte not yet written: "a<b" goes out as "a", "&lt;" and "b".
void AddEscapedCueText(PieceWriter& out, std::string_view text) {
  std::size_t from = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char* escape = nullptr;
    switch (text[i]) {
      case '&': escape = "&amp;"; break;
      case '<': escape = "&lt;"; break;
      case '>': escape = "&gt;"; break;
      default: continue;
    }
    out.Add(text.substr(from, i - from));
    out.Add(escape);
    from = i + 1;
  }
  out.Add(text.substr(from));
}

template <class WriteCue>
void WriteCues(const std::vector<Cue>& cues, PieceWriter& out, const ExportProgress& progress, WriteCue&& writeCue) {
  for (std::size_t i = 0; i < cues.size(); ++i) {
    writeCue(i, cues[i]);
    if (i % kProgressEvery == kProgressEvery - 1) {
      Report(progress, static_cast<double>(i + 1) / static_cast<double>(cues.size()));
    }
  }
  out.Flush();
}

}  // namespace

std::string SubRipTime(std::int64_t ms) { return ClockTime(ms, ','); }
std::string WebVttTime(std::int64_t ms) { return ClockTime(ms, '.'); }

void WriteSubRip(const std::vector<Cue>& cues, const PieceSink& sink, const ExportProgress& progress) {
  PieceWriter out(sink);
  WriteCues(cues, out, progress, [&](std::size_t index, const Cue& cue) {
    out.Add(std::to_string(index + 1));
    out.Add("\r\n");
    out.Add(SubRipTime(cue.startMs));
    out.Add(" --> ");
    out.Add(SubRipTime(cue.endMs));
    out.Add("\r\n");
    for (const std::string_view line : cue.lines) {
      out.Add(line);
      out.Add("\r\n");
    }
    // The blank line ends the cue.
    out.Add("\r\n");
  });
}

void WriteWebVtt(const std::vector<Cue>& cues, const PieceSink& sink, const ExportProgress& progress) {
  PieceWriter out(sink);
  out.Add("WEBVTT\n\n");
  WriteCues(cues, out, progress, [&](std::size_t, const Cue& cue) {
    out.Add(WebVttTime(cue.startMs));
    out.Add(" --> ");
    out.Add(WebVttTime(cue.endMs));
    out.Add("\n");
    if (!cue.speaker.empty()) {
      out.Add("<v ");
      AddEscapedCueText(out, cue.speaker);
      out.Add(">");
    }
    for (std::size_t i = 0; i < cue.lines.size(); ++i) {
      const std::string_view line = cue.lines[i];
      // The voice tag already names the speaker, so the label's bytes are skipped. labelLength
      // must not exceed the first line's size, or substr throws.
      AddEscapedCueText(out, i == 0 ? line.substr(cue.labelLength) : line);
      out.Add("\n");
    }
    out.Add("\n");
  });
}

}  // namespace mirelda
