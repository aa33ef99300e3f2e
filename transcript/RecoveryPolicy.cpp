#include "transcript/RecoveryPolicy.h"

#include <cctype>
#include <cstdio>
#include <utility>

namespace mirelda {

namespace {

constexpr std::string_view kStampPattern = "0000-00-00T00-00-00";
constexpr std::string_view kExtension = ".txt";
constexpr std::string_view kUntitled = "untitled";
// Room under the usual 255-byte limit for the stamp, a copy number, the
// extension and the six characters a temporary file adds while saving.
constexpr std::size_t kMaxNamePartBytes = 200;

bool IsControl(char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }
bool IsUtf8Continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

std::string_view BaseName(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string_view WithoutExtension(std::string_view name) {
  const std::size_t dot = name.rfind('.');
  return dot == std::string_view::npos || dot == 0 ? name : name.substr(0, dot);
}

// Cuts at a character boundary, so a long name never ends in half a letter.
void TruncateUtf8(std::string& text, std::size_t maxBytes) {
  if (text.size() <= maxBytes) return;
  std::size_t end = maxBytes;
  while (end > 0 && IsUtf8Continuation(text[end])) --end;
  text.resize(end);
}

// A copy whose writing was cut short leaves its temporary file behind:
// the copy's name and "." and six letters or digits.
std::string_view WithoutTemporarySuffix(std::string_view fileName) {
  constexpr std::size_t kSuffix = 7;
  if (fileName.size() <= kSuffix || fileName[fileName.size() - kSuffix] != '.') return {};
  for (char c : fileName.substr(fileName.size() - kSuffix + 1)) {
    if (!std::isalnum(static_cast<unsigned char>(c))) return {};
  }
  return fileName.substr(0, fileName.size() - kSuffix);
}

}  // namespace

RecoverySchedule::RecoverySchedule(std::chrono::milliseconds interval, MonotonicClock clock)
    : interval_(interval), clock_(std::move(clock)), lastCopy_(clock_()) {}

bool RecoverySchedule::CopyDue(bool unsavedChanges) const {
  return unsavedChanges && editedSinceCopy_ && clock_() - lastCopy_ >= interval_;
}

void RecoverySchedule::CopyTaken() {
  editedSinceCopy_ = false;
  lastCopy_ = clock_();
}

void RecoverySchedule::SetClock(MonotonicClock clock) {
  clock_ = std::move(clock);
  lastCopy_ = clock_();
}

std::string RecoveryStamp(const std::tm& localTime) {
  char stamp[80];  // room for any int in every field, which the compiler checks
  std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02dT%02d-%02d-%02d", localTime.tm_year + 1900, localTime.tm_mon + 1,
                localTime.tm_mday, localTime.tm_hour, localTime.tm_min, localTime.tm_sec);
  return stamp;
}

std::string RecoveryNamePart(std::string_view documentPath) {
  const std::string_view stem = WithoutExtension(BaseName(documentPath));
  std::string name;
  name.reserve(stem.size());
  for (char c : stem) {
    if (IsControl(c)) continue;
    if (c == '.' && name.empty()) continue;  // a leading dot would hide the copy
    name += c;
  }
  TruncateUtf8(name, kMaxNamePartBytes);
  return name.empty() ? std::string(kUntitled) : name;
}

std::string RecoveryFileName(std::string_view stamp, std::string_view documentPath, int number) {
  std::string name(stamp);
  name += ' ';
  name += RecoveryNamePart(documentPath);
  if (number > 1) name += " (" + std::to_string(number) + ")";
  name += kExtension;
  return name;
}

bool IsRecoveryFileName(std::string_view fileName) {
  const std::size_t prefix = kStampPattern.size() + 1;
  if (fileName.size() <= prefix + kExtension.size()) return false;
  for (std::size_t i = 0; i < kStampPattern.size(); ++i) {
    const char c = fileName[i];
    const bool fits = kStampPattern[i] == '0' ? (c >= '0' && c <= '9') : c == kStampPattern[i];
    if (!fits) return false;
  }
  return fileName[kStampPattern.size()] == ' ' && fileName.ends_with(kExtension);
}

bool IsExpiredRecoveryCopy(std::string_view fileName, std::chrono::system_clock::time_point modified,
                           std::chrono::system_clock::time_point now) {
  return (IsRecoveryFileName(fileName) || IsRecoveryFileName(WithoutTemporarySuffix(fileName))) &&
         now - modified > kRecoveryKeepFor;
}

}  // namespace mirelda
