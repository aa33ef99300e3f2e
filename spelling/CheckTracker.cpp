#include "spelling/CheckTracker.h"

#include <algorithm>

namespace mirelda {

void CheckTracker::Reset(std::size_t count) { checked_.assign(count, 0); }

// Out-of-range numbers are clamped: a late or odd report from the text
// area then marks too much as unchecked, never too little.
void CheckTracker::Replace(std::size_t first, std::size_t removed, std::size_t added) {
  first = std::min(first, checked_.size());
  removed = std::min(removed, checked_.size() - first);
  const auto at = checked_.begin() + static_cast<std::ptrdiff_t>(first);
  checked_.erase(at, at + static_cast<std::ptrdiff_t>(removed));
  checked_.insert(checked_.begin() + static_cast<std::ptrdiff_t>(first), added, 0);
}

void CheckTracker::MarkChecked(std::size_t line) {
  if (line < checked_.size()) checked_[line] = 1;
}

void CheckTracker::MarkUnchecked(std::size_t line) {
  if (line < checked_.size()) checked_[line] = 0;
}

void CheckTracker::ForgetAll() { std::fill(checked_.begin(), checked_.end(), std::uint8_t{0}); }

}  // namespace mirelda
