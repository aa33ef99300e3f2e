/*
 * Checks how transcript text becomes subtitle cues, from the small parts up: finding timestamps in
 * a line, recognising a speaker's label, then MakeCues, which turns a whole transcript into timed
 * pieces. Most tests are tables of rows run through one loop, with the row's text or name in the
 * failure message. Expected times are in milliseconds, and the shared ones follow from text
 * lengths, so a change to wrapping or splitting shifts them too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/Error.h"
#include "transcript/export/CueStamps.h"
#include "transcript/export/Cues.h"
#include "transcript/export/SpeakerLabel.h"

namespace mirelda {
namespace {

// Cuts each stamp out of the line by its begin and end offsets, so the rows also check that
// brackets and # marks fall inside the range.
std::vector<std::string> Written(std::string_view line) {
  std::vector<std::string> stamps;
  for (const FoundTimestamp& stamp : CueStampsIn(line)) stamps.emplace_back(line.substr(stamp.begin, stamp.end - stamp.begin));
  return stamps;
}

// A short time such as 10:30 counts when it opens the line; further in, it is taken for a clock
// time unless it is marked or has hours.
TEST(CueStamps, AtLineStartAnyFormatInsideTheLineOnlyMarkedOnesOrWithHours) {
  struct Row {
    std::string line;
    std::vector<std::string> stamps;
  };
  const std::vector<Row> rows = {
      {"[00:00:05] Hello", {"[00:00:05]"}},
      {"  00:05 bare short time at the start", {"00:05"}},
      {"1:02:03,5 fraction after a comma", {"1:02:03,5"}},
      {"mid (00:01:00) line #00:01:02-5# and [00:01:03.25]", {"(00:01:00)", "#00:01:02-5#", "[00:01:03.25]"}},
      {"as typed with F2 mid-line 00:01:04 here", {"00:01:04"}},
      {"we met at 10:30 and left at 11:45", {}},
      {"[00:00:01] we met at 10:30, then [00:00:09]", {"[00:00:01]", "[00:00:09]"}},
      {"no times at all", {}},
  };
  for (const Row& row : rows) EXPECT_EQ(Written(row.line), row.stamps) << row.line;
}

TEST(SpeakerLabel, ShortNamesBeforeAColonAndASpace) {
  struct Row {
    std::string text;
    std::string name;  // empty: no label
    // Runs past the colon and the space or tab after it: "Anna: " is 6. It counts bytes, so the
    // two-byte letter in the fourth row gives 4 for the name plus 1 for the colon, with nothing
    // after it.
    std::size_t length;
  };
  const std::vector<Row> rows = {
      {"Anna: hello", "Anna", 6},
      {"Speaker 2:\tyes", "Speaker 2", 11},
      {"Dr. O'Neil-Smith: right", "Dr. O'Neil-Smith", 18},
      {"Zo\xC3\xAB:", "Zo\xC3\xAB", 5},
      {"Q: and then?", "Q", 3},
      {"so she said: no", "", 0},             // starts small: a sentence
      {"The one thing I know: no", "", 0},     // five words
      {"Anna:hello", "", 0},                   // no space after the colon
      {"Anna : hello", "", 0},                 // space before the colon
      {"10:30 we met", "", 0},                 // a time
      {"12: twelve", "", 0},                   // no letter
      {"Anna, Bob: hi", "", 0},                // a comma is no part of a name
      {" Anna: indented", "", 0},
      {"Averyveryveryveryverylongnamethatgoesonandon: x", "", 0},
  };
  for (const Row& row : rows) {
    const std::optional<SpeakerLabel> label = SpeakerLabelAt(row.text);
    if (row.name.empty()) {
      EXPECT_FALSE(label) << row.text;
      // There is no label to look into, so the checks below must be skipped.
      continue;
    }
    ASSERT_TRUE(label) << row.text;
    EXPECT_EQ(label->name, row.name);
    EXPECT_EQ(label->length, row.length) << row.text;
  }
}

struct ExpectedCue {
  std::int64_t start;
  std::int64_t end;
  std::vector<std::string> lines;
};

// Copies the lines into strings of their own, so that they compare with the expected rows and no
// longer depend on the list.
std::vector<ExpectedCue> Simplified(const CueList& list) {
  std::vector<ExpectedCue> cues;
  for (const Cue& cue : list.cues) {
    cues.push_back({cue.startMs, cue.endMs, std::vector<std::string>(cue.lines.begin(), cue.lines.end())});
  }
  return cues;
}

void ExpectCues(const std::vector<ExpectedCue>& actual, const std::vector<ExpectedCue>& expected,
                const std::string& name) {
  // A wrong count leaves this function before the loop could index past the shorter list; the
  // caller still goes on to its next row.
  ASSERT_EQ(actual.size(), expected.size()) << name;
  for (std::size_t i = 0; i < actual.size(); ++i) {
    EXPECT_EQ(actual[i].start, expected[i].start) << name << " cue " << i;
    EXPECT_EQ(actual[i].end, expected[i].end) << name << " cue " << i;
    EXPECT_EQ(actual[i].lines, expected[i].lines) << name << " cue " << i;
  }
}

// Cues that share a span get time in proportion to their characters, line breaks not counted, with
// fractions of a millisecond dropped. For the repeated time, "Anna: hi" has 8 of 18 characters, so
// it gets 10000 * 8 / 18 = 4444 ms and ends at 14444. In the wrapped row the first cue has 39 + 30
// of 122 characters: 5000 * 69 / 122 gives 2827.
TEST(MakeCues, TimesTextAndSplitting) {
  struct Row {
    std::string name;
    std::string text;
    // First the recording start, taken off each timestamp, then the sound's length, which ends the
    // last cue if it lies after that cue's start. With 3600000, [01:00:05] becomes 5000.
    CueOptions options;
    std::vector<ExpectedCue> cues;
    // Counted in characters, not bytes, and without line breaks: the accented row has 11 bytes of
    // text but expects 10.
    std::size_t leftOut = 0;
  };
  // 62 characters; twice with a space is 125, more than one cue of two 42-character lines can
  // hold.
  const std::string sixty = "one two three four five six seven eight nine ten eleven twelve";
  const std::vector<Row> rows = {
      {"each format starts a cue, the last lasts 5 s",
       "(00:01:00) a\n[00:01:02.5] b\n#00:01:04-7# c\n00:01:06 d\n1:07 e\n01:08,250 f",
       {},
       {{60000, 62500, {"a"}},
        {62500, 64700, {"b"}},
        {64700, 66000, {"c"}},
        {66000, 67000, {"d"}},
        {67000, 68250, {"e"}},
        {68250, 73250, {"f"}}}},
      {"recording start taken off; last cue ends with the sound",
       "[01:00:05] a\n[01:00:07] b",
       {3'600'000, 20'000},
       {{5000, 7000, {"a"}}, {7000, 20000, {"b"}}}},
      {"a sound shorter than the last timestamp gives it 5 s", "[00:00:30] a", {0, 20'000}, {{30000, 35000, {"a"}}}},
      {"lines trimmed, empty ones dropped, breaks kept; a stamp with no text makes no cue",
       "[00:00:01]  a  \n\n  b \n[00:00:03]\n\n[00:00:04] c",
       {},
       {{1000, 3000, {"a", "b"}}, {4000, 9000, {"c"}}}},
      {"mid-line stamps start cues, a clock time in running text does not",
       "[00:00:01] b (00:00:02) c 00:00:03 we met at 10:30",
       {},
       {{1000, 2000, {"b"}}, {2000, 3000, {"c"}}, {3000, 8000, {"we met at 10:30"}}}},
      {"over two lines: cues share the span by length",
       "[00:00:00] aaaaaa\nbb\ncccccccc\n[00:00:16] x",
       {},
       {{0, 8000, {"aaaaaa", "bb"}}, {8000, 16000, {"cccccccc"}}, {16000, 21000, {"x"}}}},
      {"a long line wrapped at 42 characters into lines of about equal length",
       "[00:00:00] " + sixty + " " + sixty,
       {},
       {{0, 2827, {"one two three four five six seven eight", "nine ten eleven twelve one two"}},
        {2827, 5000, {"three four five six seven", "eight nine ten eleven twelve"}}}},
      {"a line just over the width is cut in the middle, a word longer than it kept whole",
       "[00:00:00] Anna: Let us talk about the market & the bread\n" + std::string(50, 'x') + " y",
       {},
       {{0, 2343, {"Anna: Let us talk about", "the market & the bread"}}, {2343, 5000, {std::string(50, 'x'), "y"}}}},
      {"the same time twice: both share the span up to the next",
       "[00:00:10] Anna: hi\n[00:00:10] Bob: hello\n[00:00:20] x",
       {},
       {{10000, 14444, {"Anna: hi"}}, {14444, 20000, {"Bob: hello"}}, {20000, 25000, {"x"}}}},
      {"text before the first timestamp left out and counted in characters",
       "Caf\xC3\xA9 intro\n\n[00:00:01] a",
       {},
       {{1000, 6000, {"a"}}},
       10},
      {"no timestamps: no cues, all left out", "just text", {}, {}, 9},
      {"empty", "", {}, {}, 0},
  };
  for (const Row& row : rows) {
    const CueList list = MakeCues(row.text, row.options);
    ExpectCues(Simplified(list), row.cues, row.name);
    EXPECT_EQ(list.charactersLeftOut, row.leftOut) << row.name;
  }
}

// Three lines make two cues, as a cue holds two. The second has the speaker but a label length of
// 0, because its own text does not begin with the label.
TEST(MakeCues, SpeakerStaysWithEveryPieceOfItsWordsAndItsLabelOnlyOnTheFirst) {
  const CueList list = MakeCues("[00:00:00] Anna: one\ntwo\nthree\n[00:00:09] plain words", {});
  ASSERT_EQ(list.cues.size(), 3u);
  EXPECT_EQ(list.cues[0].speaker, "Anna");
  EXPECT_EQ(list.cues[0].labelLength, 6u);
  EXPECT_EQ(list.cues[1].speaker, "Anna");
  EXPECT_EQ(list.cues[1].labelLength, 0u);
  EXPECT_EQ(list.cues[1].lines, std::vector<std::string_view>{"three"});
  EXPECT_EQ(list.cues[2].speaker, "");
}

TEST(MakeCues, TimestampsOutOfOrderOrBeforeRecordingStartNameTheLine) {
  struct Row {
    std::string text;
    std::int64_t recordingStart;
    std::string message;
  };
  const std::vector<Row> rows = {
      {"intro\n[00:02:00] a\nmore\n[00:01:05] b", 0,
       "Line 4: the timestamp [00:01:05] is earlier than [00:02:00] on line 2 above it. Put the timestamps in order "
       "and export again; nothing was exported"},
      {"[00:00:05] a (00:00:04) b", 0,
       "Line 1: the timestamp (00:00:04) is earlier than [00:00:05] on line 1 above it. Put the timestamps in order "
       "and export again; nothing was exported"},
      {"[01:00:00] a\n[00:59:59] b", 3'600'000,
       "Line 2: the timestamp [00:59:59] is earlier than the time of recording start. Nothing was exported"},
  };
  for (const Row& row : rows) {
    try {
      MakeCues(row.text, {row.recordingStart, std::nullopt});
      // Reached when MakeCues returns normally, which would otherwise let the row pass unchecked.
      ADD_FAILURE() << "no error for " << row.text;
    } catch (const Error& error) {
      EXPECT_EQ(std::string(error.what()), row.message);
    }
  }
}

}  // namespace
}  // namespace mirelda
