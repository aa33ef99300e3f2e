#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace mirelda {

// "Anna: " or "Speaker 2: " at the start of a speaker's words.
struct SpeakerLabel {
  std::string_view name;  // "Speaker 2"
  std::size_t length = 0;  // bytes of the name, its colon and the spaces after it
};

// The speaker label `text` starts with, if any: a short name (up to four
// words of letters, digits and . - ' _, at most 32 characters, with a
// letter in it, not starting with a small ASCII letter or a space), then a
// colon and a space or the end of the text. The limits keep sentences such
// as "what she told me was: no" from being read as names.
std::optional<SpeakerLabel> SpeakerLabelAt(std::string_view text);

}  // namespace mirelda
