/*
 * Checks how times in milliseconds are written as timestamps, read back, and found in running text
 * or around a cursor. A found timestamp carries its start, its end and its time, where start and
 * end are byte offsets and the end is one past the last byte. Writing and reading are tested
 * against each other, so a change to one format has to be made on both sides.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "transcript/Timestamps.h"

namespace mirelda {
namespace {

// Hour, minute and second in milliseconds, so that expected times can be read as sums.
constexpr std::int64_t kH = 3'600'000;
constexpr std::int64_t kM = 60'000;
constexpr std::int64_t kS = 1'000;

TEST(TimestampFormat, WritesEveryFormatWithLeadingZerosAndDropsWhatItDoesNotShow) {
  struct Case {
    std::int64_t ms;
    std::vector<std::string> expected;  // in the order of kTimestampFormats
  };
  // Hours have at least two digits and grow when needed, so 100 hours gives "100:00:05". A
  // negative time is written as zero.
  const Case cases[] = {
      {0, {"[00:00:00]", "(00:00:00)", "[00:00:00.0]", "#00:00:00-0#", "00:00:00"}},
      {1 * kH + 2 * kM + 3 * kS + 456, {"[01:02:03]", "(01:02:03)", "[01:02:03.4]", "#01:02:03-4#", "01:02:03"}},
      // Never rounded up past the words: 59.99 s is still second 59.
      {59'999, {"[00:00:59]", "(00:00:59)", "[00:00:59.9]", "#00:00:59-9#", "00:00:59"}},
      {100 * kH + 5 * kS, {"[100:00:05]", "(100:00:05)", "[100:00:05.0]", "#100:00:05-0#", "100:00:05"}},
      {-5, {"[00:00:00]", "(00:00:00)", "[00:00:00.0]", "#00:00:00-0#", "00:00:00"}},
  };
  for (const Case& c : cases) {
    // The index pairs a format with its expected text and is not checked against the row's length.
    // A format added to kTimestampFormats needs a further string in each row.
    for (std::size_t f = 0; f < kTimestampFormats.size(); ++f) {
      EXPECT_EQ(FormatTimestamp(c.ms, kTimestampFormats[f]), c.expected[f]) << c.ms << " ms, format " << f;
    }
  }
}

TEST(TimestampFormat, EveryFormatReadsBackAsTheTimeItShows) {
  // Values on both sides of each carry: 999 and 1000, 59'999 and 60'000, 3'599'999 and 3'600'000.
  const std::int64_t times[] = {0, 999, 1'000, 59'999, 60'000, 3'599'999, 3'600'000, 5 * kH + 59 * kM + 59 * kS + 999,
                                99 * kH + 123, 999 * kH + 59 * kM + 59 * kS + 900};
  for (const TimestampFormat format : kTimestampFormats) {
    // The smallest step the format can show. Formats without tenths lose everything below a
    // second.
    const std::int64_t precision = format == TimestampFormat::BracketsTenths || format == TimestampFormat::HashesTenths
                                       ? 100
                                       : 1000;
    for (const std::int64_t ms : times) {
      const std::string text = FormatTimestamp(ms, format);
      // Integer division cuts the time to what was written: 59'999 comes back as 59'900 with
      // tenths and as 59'000 without.
      EXPECT_EQ(ParseTimestamp(text), ms / precision * precision) << text;
      // Typed into running text, it is found whole.
      const std::string line = "so " + text + " then";
      // The time starts at 3, after "so ". For "[00:00:00]" the end is 13, so the marks belong to
      // the find.
      EXPECT_EQ(NextTimestamp(line), (FoundTimestamp{3, 3 + text.size(), ms / precision * precision})) << text;
    }
  }
}

TEST(TimestampFormat, PatternsNameTheFormats) {
  for (const TimestampFormat format : kTimestampFormats) {
    // A pattern must belong to one format only, or the way back would give another one.
    EXPECT_EQ(TimestampFormatNamed(TimestampPattern(format)), format);
  }
  EXPECT_EQ(TimestampPattern(kDefaultTimestampFormat), "[hh:mm:ss]");
  // An unknown or empty pattern gives nullopt rather than the default format, so a caller has to
  // choose its own fallback.
  EXPECT_EQ(TimestampFormatNamed("[hh:mm]"), std::nullopt);
  EXPECT_EQ(TimestampFormatNamed(""), std::nullopt);
}

// A text and its timestamps from left to right. An empty list means that nothing in the text may
// be taken for a time.
struct ReadCase {
  const char* text;
  std::vector<FoundTimestamp> expected;
};

TEST(TimestampReading, FindsTheTimesPeopleTypeAndNothingElse) {
  // Two fields are minutes and seconds, so "90:00" is 90 minutes. Fraction digits count from the
  // left: "-4" is 400 ms and ",25" is 250 ms. Digits past the third are dropped from the value but
  // still belong to the find, so "12:34:56.7891" ends at 13 with 789 ms. A first field of four
  // digits is refused.
  const ReadCase cases[] = {
      {"[01:02:03]", {{0, 10, 1 * kH + 2 * kM + 3 * kS}}},
      {"(1:02:03)", {{0, 9, 1 * kH + 2 * kM + 3 * kS}}},
      {"#01:02:03-4#", {{0, 12, 1 * kH + 2 * kM + 3 * kS + 400}}},
      {"01:02:03,25", {{0, 11, 1 * kH + 2 * kM + 3 * kS + 250}}},
      {"12:34:56.7891", {{0, 13, 12 * kH + 34 * kM + 56 * kS + 789}}},
      {"02:03", {{0, 5, 2 * kM + 3 * kS}}},
      {"2:03.5", {{0, 6, 2 * kM + 3 * kS + 500}}},
      {"90:00", {{0, 5, 90 * kM}}},
      {"at 10:30 we met", {{3, 8, 10 * kM + 30 * kS}}},
      {"ends at 10:30.", {{8, 13, 10 * kM + 30 * kS}}},   // a full stop, not a fraction
      {"10:30-11:00", {{0, 5, 10 * kM + 30 * kS}, {6, 11, 11 * kM}}},  // a range, not a fraction
      {"[10:30) and #5:00", {{1, 6, 10 * kM + 30 * kS}, {13, 17, 5 * kM}}},  // unmatched marks stay outside
      {"\xC3\xA9[00:00:05]\xC3\xA9", {{2, 12, 5 * kS}}},  // byte offsets around accented letters
      {"[00:00:01][00:00:02]", {{0, 10, 1 * kS}, {10, 20, 2 * kS}}},
      {"#0:05-3#0:05-3#", {{0, 8, 5300}, {8, 14, 5300}}},  // one hash closes the first, none opens the second
      {"[999:59:59.999] [1000:00:00]", {{0, 15, kLongestTimestampMs}}},
      {"1:75 1:60 1:02:75 1:2:03 1234:00 2024:10:30:00 10: :30 3.14", {}},
      {"", {}},
  };
  for (const ReadCase& c : cases) {
    std::vector<FoundTimestamp> found;
    // Searching on from the end of the last find is what keeps two timestamps from sharing a mark,
    // and it moves the loop forward.
    for (auto stamp = NextTimestamp(c.text); stamp; stamp = NextTimestamp(c.text, stamp->end)) found.push_back(*stamp);
    EXPECT_EQ(found, c.expected) << c.text;
  }
}

TEST(TimestampReading, CursorFindsTheTimestampItIsInOrTheOneBeforeIt) {
  //                   0         1         2
  //                   0123456789012345678901
  const std::string line = "a [00:00:05] b 00:10 c";
  struct Case {
    // The cursor stands between bytes, so a timestamp from 2 to 12 is touched at 2 and at 12
    // alike. 22 is the end of the line.
    std::size_t cursor;
    std::optional<std::int64_t> at;
    // Falls back to the nearest earlier timestamp when the cursor touches none: at 13 it is still
    // the one that ended at 12.
    std::optional<std::int64_t> atOrBefore;
  };
  const Case cases[] = {
      {0, std::nullopt, std::nullopt},
      {2, 5 * kS, 5 * kS},    // just before the bracket
      {7, 5 * kS, 5 * kS},    // inside
      {12, 5 * kS, 5 * kS},   // just after the bracket
      {13, std::nullopt, 5 * kS},
      {15, 10 * kS, 10 * kS},
      {22, std::nullopt, 10 * kS},
  };
  // Reduces a find to its time and keeps nullopt apart from a time of zero.
  auto ms = [](const std::optional<FoundTimestamp>& stamp) {
    return stamp ? std::optional<std::int64_t>(stamp->ms) : std::nullopt;
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ms(TimestampAt(line, c.cursor)), c.at) << "cursor " << c.cursor;
    EXPECT_EQ(ms(TimestampAtOrBefore(line, c.cursor)), c.atOrBefore) << "cursor " << c.cursor;
  }
}

TEST(TimestampReading, WholeTextAsOneTime) {
  // Spaces and tabs around the time are ignored, but other text beside it makes the whole string
  // invalid, unlike a search in running text. "01:30" is 90 seconds while "01:30:00" is 90
  // minutes.
  const std::pair<const char*, std::optional<std::int64_t>> cases[] = {
      {"01:30:00", 90 * kM},     {" 1:30:00\t", 90 * kM},  {"90:00", 90 * kM},
      {"[00:10:00]", 10 * kM},   {"00:00:01.25", 1250},    {"", std::nullopt},
      {"  ", std::nullopt},      {"abc", std::nullopt},    {"01:30:00 x", std::nullopt},
      {"1:75:00", std::nullopt}, {"-00:10", std::nullopt}, {"01:30", 90 * kS},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(ParseTimestamp(text), expected) << text;
}

TEST(TimestampFormat, ClockTimeShowsAFractionOnlyWhenThereIsOne) {
  // The fraction has as many digits as it needs: 1500 gives ".5", 1250 gives ".25" and 1001 gives
  // ".001".
  const std::pair<std::int64_t, const char*> cases[] = {
      {0, "00:00:00"},         {90 * kM, "01:30:00"},     {1500, "00:00:01.5"},
      {1250, "00:00:01.25"},   {1001, "00:00:01.001"},    {123 * kH, "123:00:00"},
  };
  for (const auto& [ms, expected] : cases) {
    EXPECT_EQ(FormatClockTime(ms), expected);
    // Nothing is cut in this form, so reading it back must give the exact millisecond.
    EXPECT_EQ(ParseTimestamp(expected), ms);
  }
}

}  // namespace
}  // namespace mirelda
