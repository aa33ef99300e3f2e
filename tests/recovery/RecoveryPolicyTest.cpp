/*
 * Checks the recovery rules without a window or files: when a copy is due, what it is called, and
 * which files have aged out. The schedule tests give RecoverySchedule a lambda that reads a local
 * variable, so adding to that variable moves its clock. The naming and expiry tests are tables,
 * each run through a single assertion. The stamp that starts every expected name is also what the
 * expiry cases need to recognise a copy, so a change to its form has to be carried to both tables.
 */
#include <gtest/gtest.h>

#include <string>

#include "transcript/RecoveryPolicy.h"
#include "transcript/TranscriptCodec.h"

namespace mirelda {
namespace {

using namespace std::chrono_literals;
using SteadyTime = std::chrono::steady_clock::time_point;

// The steps share one schedule and one clock, so a step put in the middle shifts what the later
// ones expect.
TEST(RecoveryScheduleTest, CopiesAtMostOncePerIntervalAndOnlyWhatChanged) {
  SteadyTime now{};
  RecoverySchedule schedule(30s, [&now] { return now; });

  now += 60s;
  EXPECT_FALSE(schedule.CopyDue(true)) << "nothing edited since the start";

  schedule.TextEdited();
  // Due at once, although the edit was only just made: the 30 s run from the start, 60 s ago, not
  // from the edit.
  EXPECT_TRUE(schedule.CopyDue(true));
  EXPECT_FALSE(schedule.CopyDue(false)) << "edited, but saved since";

  schedule.CopyTaken();
  schedule.TextEdited();
  now += 29s;
  EXPECT_FALSE(schedule.CopyDue(true)) << "within the interval of the last copy";
  EXPECT_TRUE(schedule.FinalCopyDue(true)) << "the copy at exit does not wait";
  // The last copy was taken at 60 s, so 89 s is too early and 90 s, exactly one interval later, is
  // already due.
  now += 1s;
  EXPECT_TRUE(schedule.CopyDue(true));

  schedule.CopyTaken();
  now += 45s;
  EXPECT_FALSE(schedule.CopyDue(true)) << "no edit since the last copy";
  EXPECT_FALSE(schedule.FinalCopyDue(true));

  // The failure makes the text count as uncopied again, with no new edit. 45 s have passed since
  // the last copy, so this does not show whether a retry waits out the interval.
  schedule.CopyFailed();
  EXPECT_TRUE(schedule.CopyDue(true)) << "a failed copy is tried again";

  schedule.NothingToKeep();
  EXPECT_FALSE(schedule.FinalCopyDue(true));
}

TEST(RecoveryScheduleTest, FirstCopyWaitsForTheIntervalFromTheStart) {
  SteadyTime now{};
  RecoverySchedule schedule(30s, [&now] { return now; });
  schedule.TextEdited();
  now += 10s;
  EXPECT_FALSE(schedule.CopyDue(true));
  now += 20s;
  EXPECT_TRUE(schedule.CopyDue(true));
}

TEST(RecoveryNameTest, StampIsLocalTimeInFileNameForm) {
  std::tm time{};
  // std::tm counts years from 1900 and months from 0, so 126 and 11 stand for December 2026.
  time.tm_year = 2026 - 1900;
  time.tm_mon = 11;
  time.tm_mday = 16;
  time.tm_hour = 9;
  time.tm_min = 30;
  time.tm_sec = 2;
  EXPECT_EQ(RecoveryStamp(time), "2026-12-16T09-30-02");
}

struct NameCase {
  const char* documentPath;
  int number;
  std::string expected;
};

class RecoveryFileNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(RecoveryFileNameTest, NamesTheCopyAfterTheDocument) {
  const NameCase& c = GetParam();
  EXPECT_EQ(RecoveryFileName("2026-12-16T09-30-12", c.documentPath, c.number), c.expected);
}

// Leading dots and control characters are dropped, and a name with nothing left becomes
// "untitled". Number 1 adds nothing; 2 goes in before the extension.
INSTANTIATE_TEST_SUITE_P(
    Documents, RecoveryFileNameTest,
    ::testing::Values(NameCase{"/home/ann/interview.txt", 1, "2026-12-16T09-30-12 interview.txt"},
                      NameCase{"", 1, "2026-12-16T09-30-12 untitled.txt"},
                      NameCase{"/home/ann/interview.txt", 2, "2026-12-16T09-30-12 interview (2).txt"},
                      NameCase{"/home/ann/notes.2026.txt", 1, "2026-12-16T09-30-12 notes.2026.txt"},
                      NameCase{"/home/ann/no extension", 1, "2026-12-16T09-30-12 no extension.txt"},
                      NameCase{"/home/ann/.hidden.txt", 1, "2026-12-16T09-30-12 hidden.txt"},
                      NameCase{"/home/ann/...", 1, "2026-12-16T09-30-12 untitled.txt"},
                      NameCase{"/home/ann/", 1, "2026-12-16T09-30-12 untitled.txt"},
                      NameCase{"/home/ann/..", 1, "2026-12-16T09-30-12 untitled.txt"},
                      NameCase{"/home/ann/line\nbreak\t.txt", 1, "2026-12-16T09-30-12 linebreak.txt"},
                      NameCase{"relative/caf\xC3\xA9.txt", 1, "2026-12-16T09-30-12 caf\xC3\xA9.txt"}));

TEST(RecoveryNameTest, LongNameIsCutBelowTheFileNameLimitOnALetterBoundary) {
  std::string longName = "/home/ann/";
  for (int i = 0; i < 200; ++i) longName += "\xC3\xA9";  // 400 bytes of é
  longName += ".txt";

  // Stamp, space, " (99)" and ".txt" take 29 bytes, and the temporary suffix 7, which leaves 219
  // of 255. That is odd, so a cut by bytes alone could split a two-byte letter; 109 letters, 218
  // bytes, fit.
  const std::string name = RecoveryFileName("2026-12-16T09-30-12", longName, 99);
  // The temporary file written beside it adds seven characters.
  EXPECT_LE(name.size() + 7, 255u);
  EXPECT_TRUE(IsValidUtf8(name));
  EXPECT_TRUE(name.ends_with("\xC3\xA9 (99).txt"));
}

struct ExpiryCase {
  const char* fileName;
  std::chrono::hours age;
  bool expired;
};

class RecoveryExpiryTest : public ::testing::TestWithParam<ExpiryCase> {};

TEST_P(RecoveryExpiryTest, OnlyOldFilesNamedLikeCopiesExpire) {
  const ExpiryCase& c = GetParam();
  const auto now = std::chrono::system_clock::now();
  EXPECT_EQ(IsExpiredRecoveryCopy(c.fileName, now - c.age, now), c.expired) << c.fileName;
}

constexpr std::chrono::hours kDay{24};

// At 30 days less an hour a copy still stays; at 31 days it goes. A name that differs in stamp,
// spacing or extension stays even after 400 days. A leftover temporary file counts as a copy only
// with a dot and exactly six letters or digits at its end.
INSTANTIATE_TEST_SUITE_P(
    Files, RecoveryExpiryTest,
    ::testing::Values(ExpiryCase{"2026-01-02T03-04-05 interview.txt", 31 * kDay, true},
                      ExpiryCase{"2026-01-02T03-04-05 untitled (2).txt", 31 * kDay, true},
                      ExpiryCase{"2026-01-02T03-04-05 interview.txt", 29 * kDay, false},
                      ExpiryCase{"2026-01-02T03-04-05 interview.txt", 30 * kDay - std::chrono::hours(1), false},
                      ExpiryCase{"notes.txt", 400 * kDay, false},
                      ExpiryCase{"2026-01-02T03-04-05 interview.doc", 400 * kDay, false},
                      ExpiryCase{"2026-01-02T03-04-05 .txt", 400 * kDay, false},
                      ExpiryCase{"2026-01-02 03-04-05 interview.txt", 400 * kDay, false},
                      ExpiryCase{"2026-01-02T03-04-05interview.txt", 400 * kDay, false},
                      ExpiryCase{"2026-01-02T03-04-05 interview.txt.aB12cD", 31 * kDay, true},
                      ExpiryCase{"2026-01-02T03-04-05 interview.txt.aB12cD", 29 * kDay, false},
                      ExpiryCase{"2026-01-02T03-04-05 interview.txt.aB-2cD", 400 * kDay, false},
                      ExpiryCase{"2026-01-02T03-04-05 interview.txt.aB12c", 400 * kDay, false}));

}  // namespace
}  // namespace mirelda
