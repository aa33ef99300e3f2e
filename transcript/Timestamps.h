#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mirelda {

// How an inserted timestamp looks. Hours always have at least two digits.
enum class TimestampFormat {
  Brackets,        // [hh:mm:ss]
  Parentheses,     // (hh:mm:ss)
  BracketsTenths,  // [hh:mm:ss.d]
  HashesTenths,    // #hh:mm:ss-d#
  Plain,           // hh:mm:ss
};

inline constexpr TimestampFormat kDefaultTimestampFormat = TimestampFormat::Brackets;

// The longest time a timestamp is read as: 999:59:59.999.
inline constexpr std::int64_t kLongestTimestampMs = std::int64_t{1000} * 3'600'000 - 1;

// Every format, in the order the menu offers them.
inline constexpr std::array<TimestampFormat, 5> kTimestampFormats{
    TimestampFormat::Brackets, TimestampFormat::Parentheses, TimestampFormat::BracketsTenths,
    TimestampFormat::HashesTenths, TimestampFormat::Plain};

// The pattern that names a format for the user, e.g. "[hh:mm:ss.d]".
std::string_view TimestampPattern(TimestampFormat format);
// The format a pattern names; nullopt for any other text.
std::optional<TimestampFormat> TimestampFormatNamed(std::string_view pattern);

// `ms` (at least 0) in the format. Parts of a second that the format does not
// show are dropped, never rounded up, so a timestamp never points past the
// words it stands before.
std::string FormatTimestamp(std::int64_t ms, TimestampFormat format);

// The time of recording start as the user edits it: hh:mm:ss, followed by
// the fraction of a second only when there is one ("01:30:00", "00:00:01.25").
std::string FormatClockTime(std::int64_t ms);

// A timestamp found in a line of text: [begin, end) in bytes, brackets,
// parentheses or hashes around it included, and the time it stands for.
struct FoundTimestamp {
  std::size_t begin = 0;
  std::size_t end = 0;
  std::int64_t ms = 0;
  friend bool operator==(const FoundTimestamp&, const FoundTimestamp&) = default;
};

// What is read as a timestamp, whichever format is chosen for inserting:
// h:mm:ss or mm:ss (the first field one to three digits, minutes and seconds
// two digits and below 60), each with an optional fraction of a second after
// '.', ',' or '-', with or without [ ], ( ) or # # around it. A time inside a
// longer run of digits and colons ("2024:10:30:00") is none. Text that only
// looks like a time (a clock time in running text) counts: the user put the
// cursor there. The text is UTF-8; only ASCII bytes take part.

// The first timestamp that starts at or after `from`.
std::optional<FoundTimestamp> NextTimestamp(std::string_view text, std::size_t from = 0);
// The timestamp that `cursor` (a byte offset between characters) is in or
// touches at either end.
std::optional<FoundTimestamp> TimestampAt(std::string_view text, std::size_t cursor);
// The timestamp the cursor is in, or else the nearest one before it: the
// last one that starts at or before `cursor`.
std::optional<FoundTimestamp> TimestampAtOrBefore(std::string_view text, std::size_t cursor);

// Every timestamp of `text`, in order, in one pass.
std::vector<FoundTimestamp> AllTimestamps(std::string_view text);

// The whole of `text`, spaces around it aside, read as one timestamp.
std::optional<std::int64_t> ParseTimestamp(std::string_view text);

// Every timestamp in `text`, in order, found in one pass: for a long text,
// where calling NextTimestamp again and again would read it from the start
// each time.
std::vector<FoundTimestamp> TimestampsIn(std::string_view text);

}  // namespace mirelda
