/*
 * Pins down the exact output of the export code's text layer. Fixed cues go through the subtitle
 * writers and the joined bytes are compared whole, so line ends, time format and escapes all
 * count. A long cue list shows that output arrives in pieces. The rest checks how lines divide
 * into runs of text, timestamp and speaker, and what XML escaping keeps, replaces or drops.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "transcript/export/Cues.h"
#include "transcript/export/DocumentLines.h"
#include "transcript/export/SubtitleWriters.h"
#include "transcript/export/XmlText.h"

namespace mirelda {
namespace {

template <class Writer>
std::string Collect(Writer writer, const std::vector<Cue>& cues) {
  std::string bytes;
  // Pieces are appended in the order they come; the empty last argument is needed because defaults
  // are lost through a function pointer.
  writer(cues, [&](std::string_view piece) { bytes += piece; }, {});
  return bytes;
}

// The 6 is the length of "Anna: ", which WebVTT cuts from the text as its voice tag names the
// speaker; the second cue has a speaker but no label to cut. 3'723'456 ms is 01:02:03.456, and the
// last end, one millisecond short of 1000 hours, needs LL because it overflows a 32-bit int.
const std::vector<Cue> kCues = {
    {5000, 7250, {"Anna: caf\xC3\xA9 & <bread>", "a --> b"}, "Anna", 6},
    {7250, 3'723'456, {"more of hers"}, "Anna", 0},
    {3'723'456, 1000LL * 3'600'000 - 1, {"no speaker"}, "", 0},
};

TEST(SubtitleWriters, SubRipNumbersCuesWithCommaTimesAndCrLf) {
  EXPECT_EQ(Collect(WriteSubRip, kCues),
            "1\r\n00:00:05,000 --> 00:00:07,250\r\nAnna: caf\xC3\xA9 & <bread>\r\na --> b\r\n\r\n"
            "2\r\n00:00:07,250 --> 01:02:03,456\r\nmore of hers\r\n\r\n"
            "3\r\n01:02:03,456 --> 999:59:59,999\r\nno speaker\r\n\r\n");
}

TEST(SubtitleWriters, WebVttHasItsHeaderVoiceTagsAndEscapes) {
  EXPECT_EQ(Collect(WriteWebVtt, kCues),
            "WEBVTT\n\n"
            "00:00:05.000 --> 00:00:07.250\n<v Anna>caf\xC3\xA9 &amp; &lt;bread&gt;\na --&gt; b\n\n"
            "00:00:07.250 --> 01:02:03.456\n<v Anna>more of hers\n\n"
            "01:02:03.456 --> 999:59:59.999\nno speaker\n\n");
}

TEST(SubtitleWriters, ALongFileIsHandedOnInPieces) {
  // About 1.2 MB of SubRip, at 56 bytes a cue plus the digits of its number.
  std::vector<Cue> cues(20000, Cue{0, 1000, {"some words of a cue"}, "", 0});
  std::size_t pieces = 0;
  std::size_t bytes = 0;
  WriteSubRip(cues, [&](std::string_view piece) {
    ++pieces;
    bytes += piece.size();
  });
  EXPECT_GT(pieces, 4u);
  EXPECT_EQ(bytes, Collect(WriteSubRip, cues).size());
}

using Runs = std::vector<std::pair<RunKind, std::string>>;

std::vector<Runs> Lines(std::string_view text) {
  std::vector<Runs> lines;
  ForEachDocumentLine(text, [&](std::span<const TextRun> runs) {
    Runs line;
    // The text is copied so that the result does not depend on views handed to the callback.
    for (const TextRun& run : runs) line.emplace_back(run.kind, std::string(run.text));
    lines.push_back(line);
  });
  return lines;
}

TEST(DocumentLines, TimestampsAndSpeakerLabelsAreSetApartOnEachLine) {
  constexpr RunKind T = RunKind::Text, S = RunKind::Timestamp, L = RunKind::Speaker;
  // Joined together, the runs give back the line, spaces included. A blank line yields an empty
  // list, the final line break adds no line, and 10:30 stays plain text.
  EXPECT_EQ(Lines("Title line\n"
                  "[00:00:05] Anna: hello (00:00:07) Bob: hi\n"
                  "\n"
                  "Anna: we met at 10:30\n"
                  "  00:00:09\tQ: tab\n"),
            (std::vector<Runs>{
                {{T, "Title line"}},
                {{S, "[00:00:05]"}, {T, " "}, {L, "Anna:"}, {T, " hello "}, {S, "(00:00:07)"}, {T, " "}, {L, "Bob:"},
                 {T, " hi"}},
                {},
                {{L, "Anna:"}, {T, " we met at 10:30"}},
                {{T, "  "}, {S, "00:00:09"}, {T, "\t"}, {L, "Q:"}, {T, " tab"}},
            }));
}

TEST(XmlText, EscapesMarkupAndLeavesOutWhatXmlCannotHold) {
  struct Row {
    std::string text;
    std::string xml;
  };
  const std::vector<Row> rows = {
      {"Tom & \"Jerry\" <b>", "Tom &amp; &quot;Jerry&quot; &lt;b&gt;"},
      {"tab\tstays, bell\x07 and nul goes", "tab\tstays, bell and nul goes"},
      {std::string("a\0b", 3), "ab"},
      {"caf\xC3\xA9 \xEF\xBF\xBE\xEF\xBF\xBF\xEF\xBF\xBD", "caf\xC3\xA9 \xEF\xBF\xBD"},  // U+FFFE, U+FFFF out; U+FFFD in
  };
  for (const Row& row : rows) {
    // Starting with a bare < shows that the function appends and leaves what is already there
    // unescaped.
    std::string xml = "<";
    AppendXmlText(xml, row.text);
    EXPECT_EQ(xml, "<" + row.xml);
  }
}

}  // namespace
}  // namespace mirelda
