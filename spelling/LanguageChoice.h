#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mirelda {

// The dictionary to check with, from those installed ("en_US", "de_DE"):
// the one the user chose, while it is installed; else the system's
// language (its own country's dictionary first, then any of the language);
// else English (American first); else the first installed. None when no
// dictionary is installed.
std::optional<std::string> LanguageToUse(const std::vector<std::string>& installed, std::string_view chosen,
                                         std::string_view system);

}  // namespace mirelda
