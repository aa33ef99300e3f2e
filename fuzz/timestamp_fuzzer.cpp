// Any text: every timestamp found reads back alone as the same time, the
// timestamps come in order without overlapping, the cursor look-ups agree
// with the scan, and a time written in any format reads back as itself.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "transcript/Timestamps.h"

namespace {

void Require(bool holds, const char* law) {
  if (holds) return;
  std::fprintf(stderr, "timestamp law broken: %s\n", law);
  std::abort();
}

// Compares directly, since std::isdigit is undefined for the negative char values that raw input
// can hold.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

void CheckScan(std::string_view text) {
  std::optional<mirelda::FoundTimestamp> last;
  std::size_t previousEnd = 0;
  // Each search resumes at the previous end; the check of begin < end below also proves that the
  // scan moves forward and finishes.
  for (auto stamp = mirelda::NextTimestamp(text); stamp; stamp = mirelda::NextTimestamp(text, stamp->end)) {
    Require(stamp->begin >= previousEnd && stamp->begin < stamp->end && stamp->end <= text.size(),
            "timestamps out of order, overlapping or outside the text");
    Require(stamp->ms >= 0, "negative time");
    // A stamp beginning with a digit at 5 needs a non-digit at 4. If it begins with another
    // character, firstDigit moves one on and that character itself is tested, so the law holds at
    // once.
    const std::size_t firstDigit = IsDigit(text[stamp->begin]) ? stamp->begin : stamp->begin + 1;
    Require(firstDigit == 0 || !IsDigit(text[firstDigit - 1]), "a time found inside a longer number");
    const std::string_view alone = text.substr(stamp->begin, stamp->end - stamp->begin);
    Require(mirelda::ParseTimestamp(alone) == stamp->ms, "a timestamp reads otherwise on its own");
    Require(mirelda::TimestampAt(text, stamp->begin + 1).has_value(), "a cursor inside a timestamp finds none");
    previousEnd = stamp->end;
    last = stamp;
  }
  // Without a timestamp `last` stays empty, and the look-up from the end must then be empty too.
  Require(mirelda::TimestampAtOrBefore(text, text.size()) == last, "the last timestamp is not the one before the end");
}

void CheckFormats(std::string_view text) {
  if (text.size() < sizeof(std::uint32_t)) return;
  std::uint32_t raw = 0;
  std::memcpy(&raw, text.data(), sizeof raw);
  // 1000LL makes the product 64-bit, as 3,600,000,000 does not fit an int. The largest raw value,
  // 4,294,967,295, becomes 694,967,295 ms.
  const std::int64_t ms = raw % (1000LL * 3'600'000);  // below 1000 hours
  for (const mirelda::TimestampFormat format : mirelda::kTimestampFormats) {
    const std::optional<std::int64_t> back = mirelda::ParseTimestamp(mirelda::FormatTimestamp(ms, format));
    // A format may drop the milliseconds but not round up: 1,999 may read back as 1,000, not as
    // 2,000.
    Require(back && *back <= ms && ms - *back < 1000, "a formatted time does not read back");
  }
  Require(mirelda::ParseTimestamp(mirelda::FormatClockTime(ms)) == ms, "a clock time does not read back");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  CheckScan(text);
  CheckFormats(text);
  return 0;
}
