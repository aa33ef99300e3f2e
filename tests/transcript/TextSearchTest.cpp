/*
 * Checks text search, the list of matches for a replacement, the mapping between text offsets and
 * positions that count extra breaks, and the filling-in of a time field in a snippet. Cases are
 * mostly rows of input and expected result, and a failure prints the row's label or input. Search
 * offsets and lengths count UTF-16 code units. The stepping test feeds each match back in as the
 * next starting point, so it also fixes how a caller has to move on in either direction.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "transcript/Snippets.h"
#include "transcript/TextPositions.h"
#include "transcript/TextSearch.h"

namespace mirelda {
namespace {

constexpr auto kForward = SearchDirection::Forward;
constexpr auto kBackward = SearchDirection::Backward;

// One search and its result. Rows are filled by position, so the order of the members matters.
struct FindCase {
  const char* what;
  std::u16string text;
  std::u16string needle;
  SearchOptions options;
  // Forward, a match starting exactly here counts. Backward, such a match is passed over: in "ab
  // ab ab" from 6 the answer is 3, not 6.
  std::size_t from;
  SearchDirection direction;
  // The third value of a match says whether the search went round an end of the text. In "ab ab"
  // from 4 only "b" is left, so the match at 0 comes back with true. No match is nullopt.
  std::optional<TextMatch> expected;
};

TEST(FindInTextTest, FindsAsTheOptionsSay) {
  // With no option set, case is ignored and a needle may match inside a longer word.
  const SearchOptions anyCase;
  const SearchOptions exactCase{.matchCase = true};
  const SearchOptions words{.wholeWords = true};
  const SearchOptions exactWords{.matchCase = true, .wholeWords = true};
  const std::vector<FindCase> cases{
      {"any case", u"Anna said ANNA", u"anna", anyCase, 1, kForward, TextMatch{10, 4, false}},
      {"match case skips other cases", u"Anna anna", u"anna", exactCase, 0, kForward, TextMatch{5, 4, false}},
      {"from is a match's start", u"ab ab", u"ab", anyCase, 3, kForward, TextMatch{3, 2, false}},
      {"wraps to the start", u"ab ab", u"ab", anyCase, 4, kForward, TextMatch{0, 2, true}},
      {"backward: before from", u"ab ab ab", u"ab", anyCase, 6, kBackward, TextMatch{3, 2, false}},
      {"backward wraps to the end", u"ab ab ab", u"ab", anyCase, 0, kBackward, TextMatch{6, 2, true}},
      {"nothing", u"abc", u"x", anyCase, 0, kForward, std::nullopt},
      {"empty needle", u"abc", u"", anyCase, 0, kForward, std::nullopt},
      {"whole words skip a part", u"Anna Annabel anna", u"anna", words, 1, kForward, TextMatch{13, 4, false}},
      {"whole words: digits are word", u"a1 a", u"a", words, 0, kForward, TextMatch{3, 1, false}},
      {"whole words: punctuation bounds a word", u"(anna)", u"anna", exactWords, 0, kForward, TextMatch{1, 4, false}},
      {"whole words: across a line", u"x\nanna\n", u"anna", words, 0, kForward, TextMatch{2, 4, false}},
      {"accented letters fold", u"CAF\u00C9 caf\u00E9", u"caf\u00E9", anyCase, 1, kForward, TextMatch{5, 4, false}},
      {"accented letters are word", u"caf\u00E9s caf\u00E9", u"caf\u00E9", words, 0, kForward,
       TextMatch{6, 4, false}},
      {"Cyrillic folds", u"\u0410\u043D\u043D\u0430", u"\u0430\u043D\u043D\u0430", anyCase, 0, kForward,
       TextMatch{0, 4, false}},
      {"beyond the BMP", u"a \U0001D11E b \U0001D11E", u"\U0001D11E", anyCase, 3, kForward, TextMatch{7, 2, false}},
      {"a match spans lines", u"Speaker\n1: hi", u"speaker\n1", anyCase, 0, kForward, TextMatch{0, 9, false}},
  };
  // The row beyond the BMP starts at 3, in the middle of the first surrogate pair (units 2 and 3).
  // The search must go on to the whole pair at 7, and the length is 2 although it is one
  // character.
  for (const FindCase& c : cases) {
    EXPECT_EQ(FindInText(c.text, c.needle, c.options, c.from, c.direction), c.expected) << c.what;
  }
}

// The user steps through every match and comes back round.
TEST(FindInTextTest, StepsThroughEveryMatchBothWays) {
  const std::u16string text = u"to be or not to be, TO";
  std::vector<std::size_t> starts;
  std::size_t from = 0;
  // There are three matches, so the fourth step has to wrap.
  for (int step = 0; step < 4; ++step) {
    const auto match = FindInText(text, u"to", {}, from, kForward);
    ASSERT_TRUE(match);
    starts.push_back(match->start);
    // Going on from the end of a match gives starting points 0, 2, 15 and 22. The last equals the
    // text's length, which must be accepted and wrap to the match at 0.
    from = match->start + match->length;
  }
  EXPECT_EQ(starts, (std::vector<std::size_t>{0, 13, 20, 0}));
  starts.clear();
  from = text.size();
  for (int step = 0; step < 4; ++step) {
    const auto match = FindInText(text, u"to", {}, from, kBackward);
    ASSERT_TRUE(match);
    starts.push_back(match->start);
    // Going on from the start is enough backward, because a match at the starting point is not
    // returned again. From 0 nothing lies before, so the search wraps to 20.
    from = match->start;
  }
  EXPECT_EQ(starts, (std::vector<std::size_t>{20, 13, 0, 20}));
}

// One text and the starts of its matches in ascending order. An empty list means no match, which
// is also the answer for an empty needle.
struct AllCase {
  const char* what;
  std::u16string text;
  std::u16string needle;
  SearchOptions options;
  std::vector<std::size_t> starts;
};

// What Replace all replaces: every match once, left to right.
TEST(AllMatchesTest, FindsEveryMatchWithoutOverlap) {
  const std::vector<AllCase> cases{
      {"any case", u"Bob: hi. BOB: yes. bobby", u"bob", {}, {0, 9, 19}},
      {"whole words", u"Bob: hi. bobby", u"bob", {.wholeWords = true}, {0}},
      {"match case", u"Bob bob", u"bob", {.matchCase = true}, {4}},
      {"no overlap", u"aaaaa", u"aa", {}, {0, 2}},
      {"none", u"abc", u"q", {}, {}},
      {"empty needle", u"abc", u"", {}, {}},
  };
  for (const AllCase& c : cases) {
    std::vector<std::size_t> starts;
    for (const TextMatch& match : AllMatches(c.text, c.needle, c.options)) {
      starts.push_back(match.start);
      // In "aaaaa" the needle "aa" matches at 0 and 2. The match at 1 would share a letter with
      // the first, and the last "a" is too short.
      EXPECT_EQ(match.length, c.needle.size()) << c.what;
    }
    EXPECT_EQ(starts, c.starts) << c.what;
  }
}

// "abcdef" held as "abc|def|" ... with breaks that stand for nothing after
// offsets 3 and 6: positions 0-2 a-c, 3 the break, 4-6 d-f, 7 the break.
TEST(TextPositionsTest, StepsOverTheBreaksThatStandForNothing) {
  // The numbers are text offsets, not positions, so the second break, at offset 6, lands on
  // position 7 because the first one already takes a place.
  const TextPositions positions({3, 6});
  struct Row {
    // An offset at a break has two positions. As a start it lies after the break and as an end
    // before it, so offset 3 gives 4 and 3, and a range does not take in a break at its edge.
    std::size_t offset, start, end;
  };
  for (const Row& row : {Row{0, 0, 0}, Row{2, 2, 2}, Row{3, 4, 3}, Row{5, 6, 6}, Row{6, 8, 7}, Row{7, 9, 9}}) {
    EXPECT_EQ(positions.StartPosition(row.offset), row.start) << row.offset;
    EXPECT_EQ(positions.EndPosition(row.offset), row.end) << row.offset;
  }
  // Going back, both sides of a break give the same offset: positions 3 and 4 are offset 3, and 7
  // and 8 are offset 6.
  for (const auto& [position, offset] : std::vector<std::pair<std::size_t, std::size_t>>{
           {0, 0}, {3, 3}, {4, 3}, {6, 5}, {7, 6}, {8, 6}, {9, 7}}) {
    EXPECT_EQ(positions.Offset(position), offset) << position;
  }
  // With no breaks, positions and offsets are the same numbers.
  const TextPositions none;
  EXPECT_EQ(none.StartPosition(42), 42u);
  EXPECT_EQ(none.Offset(42), 42u);
}

TEST(ExpandSnippetTest, PutsTheTimeWhereTheFieldStands) {
  struct Row {
    std::string snippet;
    // Without a time the field becomes nothing and the text around it stays, so "A {time}: " turns
    // into "A : ".
    std::optional<std::int64_t> time;
    TimestampFormat format;
    std::string expected;
  };
  const std::int64_t time = 3'723'456;  // 01:02:03.456
  // Only the exact, closed, lower-case {time} is a field, and it is replaced wherever it occurs.
  // Other braces stay as typed. Tenths are cut, not rounded: 456 ms shows as 4.
  const std::vector<Row> rows{
      {"Speaker 1: ", time, TimestampFormat::Brackets, "Speaker 1: "},
      {"{time} A: ", time, TimestampFormat::Brackets, "[01:02:03] A: "},
      {"{time} A: ", time, TimestampFormat::Parentheses, "(01:02:03) A: "},
      {"{time}", time, TimestampFormat::BracketsTenths, "[01:02:03.4]"},
      {"{time}", time, TimestampFormat::HashesTenths, "#01:02:03-4#"},
      {"{time}|{time}", time, TimestampFormat::Plain, "01:02:03|01:02:03"},
      {"{Time} {tim} {time", time, TimestampFormat::Plain, "{Time} {tim} {time"},
      {"A {time}: ", std::nullopt, TimestampFormat::Brackets, "A : "},
      {"", time, TimestampFormat::Brackets, ""},
  };
  for (const Row& row : rows) EXPECT_EQ(ExpandSnippet(row.snippet, row.time, row.format), row.expected) << row.snippet;
}

}  // namespace
}  // namespace mirelda
