#pragma once

#include <cstddef>
#include <vector>

namespace mirelda {

// The way between offsets in the transcript's text and positions in the
// text area, which holds a long line as several parts. A break between two
// parts that stands for a space is where the space is, one for one; a
// break that stands for nothing (a long line without spaces) takes a
// position the text does not have. Those are the breaks counted here.
class TextPositions {
 public:
  TextPositions() = default;
  // The text offsets of the breaks that stand for nothing, ascending.
  explicit TextPositions(std::vector<std::size_t> emptyBreaks);

  // A match's start lies after any such break at its offset, and its end
  // before it, so that a selection holds no break it does not need.
  std::size_t StartPosition(std::size_t offset) const;
  std::size_t EndPosition(std::size_t offset) const;
  // The text offset of a text area position; a position right after such
  // a break has the same offset as the break.
  std::size_t Offset(std::size_t position) const;

 private:
  std::vector<std::size_t> breakOffsets_;
  // The text area position of each break: its offset plus the breaks before.
  std::vector<std::size_t> breakPositions_;
};

}  // namespace mirelda
