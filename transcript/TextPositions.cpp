/*
 * Converts by binary search in two parallel ascending lists, built once by the constructor; the
 * number of breaks passed is the difference.
 */
#include "transcript/TextPositions.h"

#include <algorithm>

namespace mirelda {

TextPositions::TextPositions(std::vector<std::size_t> emptyBreaks) : breakOffsets_(std::move(emptyBreaks)) {
  breakPositions_.reserve(breakOffsets_.size());
  // Breaks at offsets 5 and 10 get positions 5 and 11.
  for (std::size_t k = 0; k < breakOffsets_.size(); ++k) breakPositions_.push_back(breakOffsets_[k] + k);
}

std::size_t TextPositions::StartPosition(std::size_t offset) const {
  // Counts a break at the offset itself: with one at 5, 5 becomes 6.
  const auto before = std::upper_bound(breakOffsets_.begin(), breakOffsets_.end(), offset) - breakOffsets_.begin();
  return offset + static_cast<std::size_t>(before);
}

std::size_t TextPositions::EndPosition(std::size_t offset) const {
  // Leaves that break out: 5 stays 5.
  const auto before = std::lower_bound(breakOffsets_.begin(), breakOffsets_.end(), offset) - breakOffsets_.begin();
  return offset + static_cast<std::size_t>(before);
}

std::size_t TextPositions::Offset(std::size_t position) const {
  // Positions 5 and 6 both give offset 5.
  const auto before =
      std::lower_bound(breakPositions_.begin(), breakPositions_.end(), position) - breakPositions_.begin();
  return position - static_cast<std::size_t>(before);
}

}  // namespace mirelda
