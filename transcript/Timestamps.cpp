/*
 * Finds timestamps in free text and writes them in the supported formats. The lookups share one
 * scanner, ScanTimestamps, which reads a run of colon-joined digit groups, checks it as a time,
 * then adds a fraction and a pair of enclosing marks where they fit; each lookup passes a callback
 * that keeps what it wants and stops the scan by returning false. The scan begins at the start of
 * the text even when a lookup asks about a later place, so a time is not picked up from its
 * middle. Offsets are bytes, and a stamp's end is one past its last character.
 */
#include "transcript/Timestamps.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

namespace mirelda {

namespace {

constexpr std::int64_t kMsPerTenth = 100;
constexpr std::int64_t kMsPerSecond = 1000;
constexpr std::int64_t kMsPerMinute = 60 * kMsPerSecond;
constexpr std::int64_t kMsPerHour = 60 * kMsPerMinute;

// The first field may count hours or minutes past 99; more digits than this
// are a number of another kind (a year, an amount).
constexpr std::size_t kMaxFirstFieldDigits = 3;
constexpr std::size_t kMaxFields = 3;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsFractionMark(char c) { return c == '.' || c == ',' || c == '-'; }
bool DigitAt(std::string_view text, std::size_t at) { return at < text.size() && IsDigit(text[at]); }

struct DigitRun {
  std::size_t begin = 0;
  std::size_t end = 0;
  std::int64_t value = 0;  // of the first nine digits; enough to tell a field's range
  std::size_t Length() const { return end - begin; }
};

// Gives an empty run when there is no digit at `at`. The value stops growing after nine digits, so
// it cannot overflow, while `end` still goes past the whole number.
DigitRun ReadDigits(std::string_view text, std::size_t at) {
  DigitRun run{at, at, 0};
  while (DigitAt(text, run.end)) {
    if (run.Length() < 9) run.value = run.value * 10 + (text[run.end] - '0');
    ++run.end;
  }
  return run;
}

// Milliseconds of a fraction's digits: the first three count, the rest are
// finer than the player's positions.
std::int64_t FractionMs(std::string_view text, const DigitRun& digits) {
  std::int64_t ms = 0;
  std::int64_t weight = 100;
  // The weight goes 100, 10, 1 and then 0, which ends the loop: "5" gives 500, "05" gives 50 and
  // "1239" gives 123.
  for (std::size_t i = digits.begin; i < digits.end && weight > 0; ++i, weight /= 10) ms += (text[i] - '0') * weight;
  return ms;
}

// The digit groups joined by colons that start at `start` (a digit). A run
// of more groups than a time has keeps its end, so the scan goes on after
// the whole run rather than finding a time in its tail.
struct ColonRun {
  std::array<DigitRun, kMaxFields> fields{};
  std::size_t count = 0;
  std::size_t end = 0;
};

ColonRun ReadColonRun(std::string_view text, std::size_t start) {
  ColonRun run;
  std::size_t at = start;
  for (;;) {
    const DigitRun field = ReadDigits(text, at);
    // Groups past the third are counted but not stored, so `count` can exceed the array's size and
    // has to be checked before it is used as a bound.
    if (run.count < kMaxFields) run.fields[run.count] = field;
    ++run.count;
    at = field.end;
    // A colon belongs to the run only if a digit follows: "10:30: yes" ends after "30".
    if (at < text.size() && text[at] == ':' && DigitAt(text, at + 1)) {
      ++at;
      continue;
    }
    run.end = at;
    return run;
  }
}

// Two groups are minutes and seconds, three are hours, minutes and seconds. Groups after the first
// need exactly two digits below 60, but the first may go higher: "75:30" is 4,530,000 ms and
// "1:02:03" is 3,723,000 ms.
std::optional<std::int64_t> TimeOfFields(const ColonRun& run) {
  if (run.count < 2 || run.count > kMaxFields) return std::nullopt;
  const DigitRun& first = run.fields[0];
  if (first.Length() > kMaxFirstFieldDigits) return std::nullopt;
  for (std::size_t i = 1; i < run.count; ++i) {
    if (run.fields[i].Length() != 2 || run.fields[i].value >= 60) return std::nullopt;
  }
  if (run.count == 3) {
    return first.value * kMsPerHour + run.fields[1].value * kMsPerMinute + run.fields[2].value * kMsPerSecond;
  }
  return first.value * kMsPerMinute + run.fields[1].value * kMsPerSecond;
}

// A fraction after the seconds, unless its digits run on into another time,
// as in a range "10:30-11:00".
std::optional<DigitRun> FractionAfter(std::string_view text, std::size_t at) {
  if (at >= text.size() || !IsFractionMark(text[at]) || !DigitAt(text, at + 1)) return std::nullopt;
  const DigitRun digits = ReadDigits(text, at + 1);
  // The digits after the mark start the next time here, so the first one ends before the mark and
  // the scan meets the second by itself.
  if (digits.end < text.size() && text[digits.end] == ':') return std::nullopt;
  return digits;
}

bool AreEnclosing(char open, char close) {
  return (open == '[' && close == ']') || (open == '(' && close == ')') || (open == '#' && close == '#');
}

// Calls `found` for each timestamp in order until it returns false.
template <class Found>
void ScanTimestamps(std::string_view text, Found&& found) {
  std::size_t at = 0;
  std::size_t previousEnd = 0;
  while (at < text.size()) {
    if (!IsDigit(text[at])) {
      ++at;
      continue;
    }
    const ColonRun run = ReadColonRun(text, at);
    const std::optional<std::int64_t> ms = TimeOfFields(run);
    if (!ms) {
      // The run holds at least the digit at `at`, so this moves forward.
      at = run.end;
      continue;
    }
    // Begins as the bare time; the marks below widen the span without changing the value. As
    // previousEnd is never below 0, a begin above it also means there is a character before the
    // stamp to look at.
    FoundTimestamp stamp{at, run.end, *ms};
    if (const std::optional<DigitRun> fraction = FractionAfter(text, run.end)) {
      stamp.ms += FractionMs(text, *fraction);
      stamp.end = fraction->end;
    }
    // A closing mark of the timestamp before is not this one's opening mark.
    if (stamp.begin > previousEnd && stamp.end < text.size() &&
        AreEnclosing(text[stamp.begin - 1], text[stamp.end])) {
      --stamp.begin;
      ++stamp.end;
    }
    at = previousEnd = stamp.end;
    if (!found(stamp)) return;
  }
}

// Expects a time that is not negative; both callers clamp first. Hours are not cut to two digits:
// 360,000,000 ms gives "100:00:00".
std::string TwoDigitClock(std::int64_t ms) {
  const auto hours = static_cast<long long>(ms / kMsPerHour);
  const auto minutes = static_cast<long long>(ms / kMsPerMinute % 60);
  const auto seconds = static_cast<long long>(ms / kMsPerSecond % 60);
  char clock[48];
  std::snprintf(clock, sizeof clock, "%02lld:%02lld:%02lld", hours, minutes, seconds);
  return clock;
}

}  // namespace

std::string_view TimestampPattern(TimestampFormat format) {
  switch (format) {
    case TimestampFormat::Brackets: return "[hh:mm:ss]";
    case TimestampFormat::Parentheses: return "(hh:mm:ss)";
    case TimestampFormat::BracketsTenths: return "[hh:mm:ss.d]";
    case TimestampFormat::HashesTenths: return "#hh:mm:ss-d#";
    case TimestampFormat::Plain: return "hh:mm:ss";
  }
  return {};
}

// The pattern must match to the letter; these strings serve as the formats' names, so changing one
// in TimestampPattern changes what is recognised here.
std::optional<TimestampFormat> TimestampFormatNamed(std::string_view pattern) {
  for (const TimestampFormat format : kTimestampFormats) {
    if (TimestampPattern(format) == pattern) return format;
  }
  return std::nullopt;
}

std::string FormatTimestamp(std::int64_t ms, TimestampFormat format) {
  ms = std::max<std::int64_t>(ms, 0);
  const std::string clock = TwoDigitClock(ms);
  // Cuts rather than rounds, so the tenth agrees with the seconds beside it: 1,999 ms gives
  // 00:00:01 and '9'.
  const char tenths = static_cast<char>('0' + ms / kMsPerTenth % 10);
  switch (format) {
    case TimestampFormat::Brackets: return "[" + clock + "]";
    case TimestampFormat::Parentheses: return "(" + clock + ")";
    case TimestampFormat::BracketsTenths: return "[" + clock + "." + tenths + "]";
    case TimestampFormat::HashesTenths: return "#" + clock + "-" + tenths + "#";
    case TimestampFormat::Plain: return clock;
  }
  return clock;
}

std::string FormatClockTime(std::int64_t ms) {
  ms = std::max<std::int64_t>(ms, 0);
  std::string text = TwoDigitClock(ms);
  const std::int64_t fraction = ms % kMsPerSecond;
  if (fraction == 0) return text;
  // Adding 1000 keeps the leading zeros: for 1,050 ms the fraction 50 becomes "1050", then "050",
  // then "05", and the result is "00:00:01.05".
  std::string digits = std::to_string(fraction + kMsPerSecond).substr(1);  // always three digits
  digits.erase(digits.find_last_not_of('0') + 1);
  return text + "." + digits;
}

std::optional<FoundTimestamp> NextTimestamp(std::string_view text, std::size_t from) {
  std::optional<FoundTimestamp> next;
  ScanTimestamps(text, [&](const FoundTimestamp& stamp) {
    // A stamp that begins before `from` is passed over whole: in "12:30:45" a search from 3 finds
    // nothing, not "30:45".
    if (stamp.begin < from) return true;
    next = stamp;
    return false;
  });
  return next;
}

std::vector<FoundTimestamp> AllTimestamps(std::string_view text) {
  std::vector<FoundTimestamp> all;
  ScanTimestamps(text, [&](const FoundTimestamp& stamp) {
    all.push_back(stamp);
    return true;
  });
  return all;
}

std::optional<FoundTimestamp> TimestampAt(std::string_view text, std::size_t cursor) {
  std::optional<FoundTimestamp> at;
  ScanTimestamps(text, [&](const FoundTimestamp& stamp) {
    if (stamp.begin > cursor) return false;
    // The place right after a stamp still counts as on it. Where two touch, the later one replaces
    // the earlier: in "[00:01][00:02]" cursor 7 gives the second.
    if (cursor <= stamp.end) at = stamp;
    return true;
  });
  return at;
}

std::optional<FoundTimestamp> TimestampAtOrBefore(std::string_view text, std::size_t cursor) {
  std::optional<FoundTimestamp> last;
  ScanTimestamps(text, [&](const FoundTimestamp& stamp) {
    if (stamp.begin > cursor) return false;
    // Each stamp replaces the one before until one begins past the cursor, so the nearest is left,
    // however far back it ends.
    last = stamp;
    return true;
  });
  return last;
}

std::optional<std::int64_t> ParseTimestamp(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return std::nullopt;
  text = text.substr(first, text.find_last_not_of(" \t") + 1 - first);
  const std::optional<FoundTimestamp> stamp = NextTimestamp(text);
  // The stamp has to fill the trimmed text: " [01:30] " gives 90,000, while "at 01:30" gives
  // nothing.
  if (!stamp || stamp->begin != 0 || stamp->end != text.size()) return std::nullopt;
  return stamp->ms;
}

std::vector<FoundTimestamp> TimestampsIn(std::string_view text) {
  std::vector<FoundTimestamp> stamps;
  ScanTimestamps(text, [&](const FoundTimestamp& stamp) {
    stamps.push_back(stamp);
    return true;
  });
  return stamps;
}

}  // namespace mirelda
