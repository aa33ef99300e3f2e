#pragma once

#include <functional>

namespace mirelda {

// Told now and then how far an export has come, from 0 to 1. It may throw to
// stop the export: the work holds nothing that the throw would leave behind.
using ExportProgress = std::function<void(double fraction)>;

inline void Report(const ExportProgress& progress, double fraction) {
  if (progress) progress(fraction);
}

// Progress of one step of several: the step's own 0 to 1 shown as
// [from, to] of the whole.
inline ExportProgress Part(const ExportProgress& whole, double from, double to) {
  if (!whole) return {};
  return [whole, from, to](double fraction) { whole(from + (to - from) * fraction); };
}

}  // namespace mirelda
