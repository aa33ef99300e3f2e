#pragma once

#include <chrono>
#include <ctime>
#include <functional>
#include <string>
#include <string_view>

namespace mirelda {

// Recovery copies: while the transcript has unsaved changes, its whole text
// is copied now and then to a private folder, so a crash or a power cut
// cannot take more than the last half minute of typing. This part decides
// when a copy is due and what the copies are called; the files themselves
// are the window side's business.

inline constexpr std::chrono::milliseconds kRecoveryInterval{30'000};
// Copies older than this are removed when the program starts.
inline constexpr std::chrono::hours kRecoveryKeepFor{24 * 30};

using MonotonicClock = std::function<std::chrono::steady_clock::time_point()>;

// When to take a copy: the text has unsaved changes, it was edited since the
// last copy, and the interval has passed since the last copy (or since the
// start, for the first one).
class RecoverySchedule {
 public:
  RecoverySchedule(std::chrono::milliseconds interval, MonotonicClock clock);

  // Cheap enough for every keystroke.
  void TextEdited() { editedSinceCopy_ = true; }
  bool CopyDue(bool unsavedChanges) const;
  // At exit the interval does not count.
  bool FinalCopyDue(bool unsavedChanges) const { return unsavedChanges && editedSinceCopy_; }
  // The text was taken for a copy; edits from now on belong to the next one.
  void CopyTaken();
  // The copy did not reach the disk: the next chance tries again.
  void CopyFailed() { editedSinceCopy_ = true; }
  // The text was saved or thrown away: nothing is owed until the next edit.
  void NothingToKeep() { editedSinceCopy_ = false; }

  void SetInterval(std::chrono::milliseconds interval) { interval_ = interval; }
  void SetClock(MonotonicClock clock);

 private:
  std::chrono::milliseconds interval_;
  MonotonicClock clock_;
  std::chrono::steady_clock::time_point lastCopy_;
  bool editedSinceCopy_ = false;
};

// "2026-12-16T09-30-12": a local time that sorts and suits a file name.
std::string RecoveryStamp(const std::tm& localTime);

// The document's name as it appears in a copy's name: the file's base name
// without its extension, never a path, never hidden, never so long that the
// copy's name (or a temporary file beside it) exceeds the file system's limit.
// "untitled" for a document without a file or a name that leaves nothing.
std::string RecoveryNamePart(std::string_view documentPath);

// "<stamp> <name>.txt", or "<stamp> <name> (<number>).txt" from number 2 on,
// for copies of this run that must not overwrite one another.
std::string RecoveryFileName(std::string_view stamp, std::string_view documentPath, int number = 1);

// Whether a file name has the form of a recovery copy's name; only such
// files are ever removed from the folder.
bool IsRecoveryFileName(std::string_view fileName);

// Copies, and what an interrupted write of one left behind, older than the
// keeping time.
bool IsExpiredRecoveryCopy(std::string_view fileName, std::chrono::system_clock::time_point modified,
                           std::chrono::system_clock::time_point now);

}  // namespace mirelda
