#pragma once

#include <string>
#include <string_view>

namespace mirelda {

// Appends UTF-8 `text` as XML character data: & < > " escaped, and the
// characters XML 1.0 cannot hold even escaped (control characters other
// than tab and line breaks, U+FFFE, U+FFFF) left out, since a document
// with one of them does not open at all.
void AppendXmlText(std::string& out, std::string_view text);

}  // namespace mirelda
