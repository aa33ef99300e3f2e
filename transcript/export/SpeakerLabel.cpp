/*
 * Decides whether a text opens with a speaker's name and a colon, in one forward pass over the
 * bytes that gives up at the first thing a name cannot hold. The result points into the caller's
 * text.
 */
#include "transcript/export/SpeakerLabel.h"

namespace mirelda {

namespace {

constexpr std::size_t kMaxNameCharacters = 32;
constexpr std::size_t kMaxNameWords = 4;

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// Bytes of characters past ASCII: letters of other alphabets, as far as a
// name is concerned.
bool IsWide(char c) { return static_cast<unsigned char>(c) >= 0x80; }
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }
bool IsNameMark(char c) { return c == '.' || c == '-' || c == '\'' || c == '_'; }
bool IsSpace(char c) { return c == ' ' || c == '\t'; }

}  // namespace

std::optional<SpeakerLabel> SpeakerLabelAt(std::string_view text) {
  if (text.empty() || IsSpace(text[0]) || (text[0] >= 'a' && text[0] <= 'z')) return std::nullopt;
  std::size_t at = 0;
  std::size_t characters = 0;
  std::size_t words = 1;
  bool hasLetter = false;
  for (; at < text.size() && text[at] != ':'; ++at) {
    const char c = text[at];
    // Only bytes that begin a character are counted, so 32 two-byte letters still pass.
    if (!IsContinuation(c) && ++characters > kMaxNameCharacters) return std::nullopt;
    // Index 0 cannot be a space here, as that was refused above, so text[at - 1] exists.
    if (c == ' ') {
      // One space between words, none before the colon.
      if (text[at - 1] == ' ' || at + 1 >= text.size() || text[at + 1] == ' ' || text[at + 1] == ':') {
        return std::nullopt;
      }
      if (++words > kMaxNameWords) return std::nullopt;
      continue;
    }
    if (IsAsciiLetter(c) || IsWide(c)) {
      hasLetter = true;
    } else if (!IsDigit(c) && !IsNameMark(c)) {
      return std::nullopt;
    }
  }
  // A time such as "10:30" stops at its colon with no letter seen and is refused here.
  if (at == text.size() || at == 0 || !hasLetter) return std::nullopt;
  const std::string_view name = text.substr(0, at);
  ++at;  // the colon
  if (at < text.size() && !IsSpace(text[at])) return std::nullopt;
  while (at < text.size() && IsSpace(text[at])) ++at;
  // "Anna:  hi" gives the name "Anna" and a length of 7.
  return SpeakerLabel{name, at};
}

}  // namespace mirelda
