#include "transcript/export/CueStamps.h"

#include <algorithm>

namespace mirelda {

namespace {

bool IsBlank(std::string_view text) { return text.find_first_not_of(" \t\r") == std::string_view::npos; }

bool StartsCue(std::string_view line, const FoundTimestamp& stamp) {
  if (IsBlank(line.substr(0, stamp.begin))) return true;
  const char first = line[stamp.begin];
  if (first == '[' || first == '(' || first == '#') return true;
  const std::string_view written = line.substr(stamp.begin, stamp.end - stamp.begin);
  return std::count(written.begin(), written.end(), ':') == 2;
}

}  // namespace

std::vector<FoundTimestamp> CueStampsIn(std::string_view line) {
  // No time is written without a colon; most lines of a long transcript
  // are over at this check.
  if (line.find(':') == std::string_view::npos) return {};
  std::vector<FoundTimestamp> stamps = TimestampsIn(line);
  std::erase_if(stamps, [line](const FoundTimestamp& stamp) { return !StartsCue(line, stamp); });
  return stamps;
}

}  // namespace mirelda
