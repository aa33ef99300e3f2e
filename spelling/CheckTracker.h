#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace mirelda {

// Which lines (blocks) of the text area have had their words checked since
// they last changed, so that a long transcript is checked only where it is
// seen: lines come in unchecked, are checked when shown, and an edit that
// adds or removes lines moves the marks of the lines after it along.
class CheckTracker {
 public:
  // `count` lines, none checked.
  void Reset(std::size_t count);
  std::size_t Count() const { return checked_.size(); }

  // `removed` lines from `first` on became `added` lines, unchecked.
  void Replace(std::size_t first, std::size_t removed, std::size_t added);

  bool IsChecked(std::size_t line) const { return line < checked_.size() && checked_[line] != 0; }
  void MarkChecked(std::size_t line);
  void MarkUnchecked(std::size_t line);
  // Every line is to be checked again (another dictionary, a word added).
  void ForgetAll();

 private:
  std::vector<std::uint8_t> checked_;
};

}  // namespace mirelda
