#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "transcript/Timestamps.h"

namespace mirelda {

// Text the user inserts with a key (Ctrl+1 to Ctrl+9): speaker names above
// all. `{time}` in it stands for the sound's current time as a timestamp.
inline constexpr std::size_t kSnippetCount = 9;
inline constexpr std::string_view kSnippetTimeField = "{time}";

inline const std::array<std::string, kSnippetCount> kDefaultSnippets{"Speaker 1: ", "Speaker 2: "};

// The snippet with every `{time}` replaced by the timestamp of `timeMs` in
// `format`, as the Insert timestamp command writes it; with no time (no
// sound open) the field is left out. Any other text in braces stays as it is.
std::string ExpandSnippet(std::string_view snippet, std::optional<std::int64_t> timeMs, TimestampFormat format);

}  // namespace mirelda
