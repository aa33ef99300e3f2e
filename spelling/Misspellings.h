#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "spelling/SpellChecker.h"
#include "spelling/WordsToCheck.h"

namespace mirelda {

// What the dictionary said of each word met so far. A transcript says the
// same few thousand words again and again, so checking a line again after
// a key press costs a look-up per word, not a dictionary search.
class CachedVerdicts {
 public:
  explicit CachedVerdicts(SpellChecker& checker) : checker_(checker) {}

  bool IsCorrect(std::u16string_view word);
  // After a word is added or ignored: the verdicts may have changed.
  void Forget() { verdicts_.clear(); }
  SpellChecker& Checker() { return checker_; }

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::u16string_view text) const { return std::hash<std::u16string_view>{}(text); }
  };
  SpellChecker& checker_;
  std::unordered_map<std::u16string, bool, Hash, std::equal_to<>> verdicts_;
};

// The misspelt words of a line. The word being typed (`typing`, if any) is
// left alone until the cursor leaves it.
std::vector<WordSpan> Misspellings(std::u16string_view line, const WordsToCheck& rules, CachedVerdicts& verdicts,
                                   LineEdges edges = {}, std::optional<WordSpan> typing = std::nullopt);

// The dictionary takes UTF-8; the text area holds UTF-16. A lone surrogate
// becomes U+FFFD.
std::string ToUtf8(std::u16string_view text);

}  // namespace mirelda
