/*
 * Copies text onto the end of a string, replacing or dropping what XML cannot hold as it stands.
 * Unchanged stretches are appended whole, between one replacement and the next.
 */
#include "transcript/export/XmlText.h"

namespace mirelda {

namespace {

bool IsForbiddenControl(unsigned char c) { return c < 0x20 && c != '\t' && c != '\n' && c != '\r'; }

// U+FFFE and U+FFFF in UTF-8: EF BF BE and EF BF BF.
bool IsNonCharacterAt(std::string_view text, std::size_t i) {
  // The length test comes first, so a text cut off after EF is not read past its end.
  return i + 2 < text.size() && static_cast<unsigned char>(text[i]) == 0xEF &&
         static_cast<unsigned char>(text[i + 1]) == 0xBF && (static_cast<unsigned char>(text[i + 2]) & 0xFE) == 0xBE;
}

}  // namespace

void AppendXmlText(std::string& out, std::string_view text) {
  std::size_t from = 0;
  // For "a&b" this appends "a" and "&amp;", leaving `from` at 2 for the final append.
  auto replace = [&](std::size_t at, std::size_t length, std::string_view by) {
    out.append(text.substr(from, at - from));
    out.append(by);
    from = at + length;
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    switch (c) {
      case '&': replace(i, 1, "&amp;"); continue;
      case '<': replace(i, 1, "&lt;"); continue;
      case '>': replace(i, 1, "&gt;"); continue;
      case '"': replace(i, 1, "&quot;"); continue;
      default: break;
    }
    if (IsForbiddenControl(c)) {
      replace(i, 1, {});
    } else if (c == 0xEF && IsNonCharacterAt(text, i)) {
      replace(i, 3, {});
      // The loop's own step passes the third byte.
      i += 2;
    }
  }
  out.append(text.substr(from));
}

}  // namespace mirelda
