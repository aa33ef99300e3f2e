#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace mirelda {

// A dictionary of one language with the user's own words. Words are UTF-8.
class SpellChecker {
 public:
  virtual ~SpellChecker() = default;

  virtual bool IsCorrect(std::string_view word) = 0;
  // The likeliest first.
  virtual std::vector<std::string> Suggestions(std::string_view word) = 0;
  // Into the user's personal word list: kept for other runs.
  virtual void AddToPersonalList(std::string_view word) = 0;
  // Accepted for as long as this checker lives.
  virtual void Ignore(std::string_view word) = 0;
};

}  // namespace mirelda
