#include "transcript/TranscriptCodec.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace mirelda {

namespace {

constexpr char kCr = '\r';
constexpr char kLf = '\n';

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Length of the well-formed UTF-8 sequence starting at `at`, or 0 when the
// bytes there are not one. The second byte's range rules out overlong forms,
// surrogates and code points above U+10FFFF.
std::size_t Utf8SequenceLength(std::string_view bytes, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[at + i]); };
  const std::size_t left = bytes.size() - at;
  const unsigned char lead = byte(0);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  unsigned char secondMin = 0x80;
  unsigned char secondMax = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) secondMin = 0xA0;
    if (lead == 0xED) secondMax = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) secondMin = 0x90;
    if (lead == 0xF4) secondMax = 0x8F;
  } else {
    return 0;
  }
  if (left < length || byte(1) < secondMin || byte(1) > secondMax) return 0;
  for (std::size_t i = 2; i < length; ++i)
    if (!IsContinuation(byte(i))) return 0;
  return length;
}

std::string_view BeforeZeroByte(std::string_view bytes) {
  if (bytes.empty()) return bytes;  // memchr must not see an empty view's null data
  const void* zero = std::memchr(bytes.data(), 0, bytes.size());
  if (zero == nullptr) return bytes;
  return bytes.substr(0, static_cast<std::size_t>(static_cast<const char*>(zero) - bytes.data()));
}

const char* FindOrEnd(const char* from, const char* end, char wanted) {
  if (from == end) return end;
  const void* found = std::memchr(from, wanted, static_cast<std::size_t>(end - from));
  return found == nullptr ? end : static_cast<const char*>(found);
}

// Copies `text`, writing `lineBreak` for every CR LF, lone CR and lone LF.
// The runs between line breaks are found with memchr and copied whole, and
// each kind of break is searched for again only once it has been passed, so
// a large text costs a single pass.
void AppendWithLineBreaks(std::string& out, std::string_view text, std::string_view lineBreak) {
  const char* at = text.data();
  const char* const end = at + text.size();
  const char* nextCr = FindOrEnd(at, end, kCr);
  const char* nextLf = FindOrEnd(at, end, kLf);
  for (;;) {
    const char* lineEnd = std::min(nextCr, nextLf);
    out.append(at, lineEnd);
    if (lineEnd == end) return;
    out.append(lineBreak);
    at = lineEnd + ((*lineEnd == kCr && lineEnd + 1 < end && lineEnd[1] == kLf) ? 2 : 1);
    if (nextCr < at) nextCr = FindOrEnd(at, end, kCr);
    if (nextLf < at) nextLf = FindOrEnd(at, end, kLf);
  }
}

std::string Latin1ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() * 2);
  for (char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      out.push_back(c);
    } else {
      out.push_back(static_cast<char>(0xC0 | (byte >> 6)));
      out.push_back(static_cast<char>(0x80 | (byte & 0x3F)));
    }
  }
  return out;
}

// Only called on text that FitsLatin1.
std::string Utf8ToLatin1(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x80) {
      out.push_back(text[i]);
    } else {
      const auto next = static_cast<unsigned char>(text[++i]);
      out.push_back(static_cast<char>(((byte & 0x03) << 6) | (next & 0x3F)));
    }
  }
  return out;
}

// Turns every CR LF and lone CR into '\n' where the text lies; the text only
// shrinks, so each run between breaks moves down whole.
void NewlineBreaksInPlace(std::string& text) {
  char* const begin = text.data();
  const char* const end = begin + text.size();
  const char* from = FindOrEnd(begin, end, kCr);
  char* to = const_cast<char*>(from);
  while (from != end) {
    // `from` is at a CR.
    *to++ = kLf;
    from += (from + 1 < end && from[1] == kLf) ? 2 : 1;
    const char* const nextCr = FindOrEnd(from, end, kCr);
    const auto run = static_cast<std::size_t>(nextCr - from);
    std::memmove(to, from, run);
    to += run;
    from = nextCr;
  }
  text.resize(static_cast<std::size_t>(to - begin));
}

}  // namespace

bool IsValidUtf8(std::string_view bytes) {
  std::size_t at = 0;
  while (at < bytes.size()) {
    // Transcripts are mostly ASCII: step over it eight bytes at a time.
    if (std::uint64_t word = 0; at + sizeof word <= bytes.size()) {
      std::memcpy(&word, bytes.data() + at, sizeof word);
      if ((word & 0x8080808080808080u) == 0) {
        at += sizeof word;
        continue;
      }
    }
    const std::size_t length = Utf8SequenceLength(bytes, at);
    if (length == 0) return false;
    at += length;
  }
  return true;
}

bool FitsLatin1(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x80) continue;
    if ((byte != 0xC2 && byte != 0xC3) || i + 1 >= text.size() ||
        !IsContinuation(static_cast<unsigned char>(text[i + 1])))
      return false;
    ++i;
  }
  return true;
}

DecodedTranscript DecodeTranscript(std::string&& bytes) {
  bytes.resize(BeforeZeroByte(bytes).size());
  if (!IsValidUtf8(bytes)) return DecodeTranscript(std::string_view(bytes));
  NewlineBreaksInPlace(bytes);
  return {std::move(bytes), TextEncoding::Utf8};
}

DecodedTranscript DecodeTranscript(std::string_view bytes) {
  const std::string_view content = BeforeZeroByte(bytes);
  DecodedTranscript decoded;
  decoded.encoding = IsValidUtf8(content) ? TextEncoding::Utf8 : TextEncoding::Latin1;
  if (decoded.encoding == TextEncoding::Utf8) {
    decoded.text.reserve(content.size());
    AppendWithLineBreaks(decoded.text, content, "\n");
  } else {
    const std::string utf8 = Latin1ToUtf8(content);
    decoded.text.reserve(utf8.size());
    AppendWithLineBreaks(decoded.text, utf8, "\n");
  }
  return decoded;
}

EncodedTranscript EncodeTranscript(std::string_view text, TextEncoding preferred) {
  const TextEncoding encoding =
      (preferred == TextEncoding::Latin1 && FitsLatin1(text)) ? TextEncoding::Latin1 : TextEncoding::Utf8;
  EncodedTranscript encoded{{}, encoding};
  encoded.bytes.reserve(text.size() + text.size() / 16);
  TranscriptEncoder(encoding).Encode(text, encoded.bytes);
  return encoded;
}

void TranscriptEncoder::Encode(std::string_view piece, std::string& out) {
  if (piece.empty()) return;
  if (afterCr_ && piece.front() == kLf) piece.remove_prefix(1);
  afterCr_ = !piece.empty() && piece.back() == kCr;
  if (encoding_ == TextEncoding::Latin1) {
    AppendWithLineBreaks(out, Utf8ToLatin1(piece), "\r\n");
  } else {
    AppendWithLineBreaks(out, piece, "\r\n");
  }
}

}  // namespace mirelda
