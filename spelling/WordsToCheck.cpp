#include "spelling/WordsToCheck.h"

#include <algorithm>

#include "transcript/Timestamps.h"

namespace mirelda {

namespace {

bool IsSpace(char16_t c) { return c <= u' ' || c == 0x00A0 || (c >= 0x2000 && c <= 0x200B) || c == 0x3000; }
bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool IsAsciiLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool IsLowerAscii(char16_t c) { return c >= u'a' && c <= u'z'; }

char16_t Lower(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; }

bool StartsWithCaseless(std::u16string_view text, std::u16string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (Lower(text[i]) != prefix[i]) return false;
  }
  return true;
}

// "host.org", "host.org/page": a dot between a letter and two or more
// lower-case letters that end the text or go on to a path. "e.g." and
// "Mr.Smith" are not.
bool EndsInHostName(std::u16string_view chunk) {
  for (std::size_t dot = chunk.find(u'.'); dot != std::u16string_view::npos; dot = chunk.find(u'.', dot + 1)) {
    if (dot == 0 || !IsWordCharacter(chunk[dot - 1])) continue;
    std::size_t end = dot + 1;
    while (end < chunk.size() && IsLowerAscii(chunk[end])) ++end;
    if (end - dot - 1 >= 2 && (end == chunk.size() || chunk[end] == u'/')) return true;
  }
  return false;
}

// A run of text without spaces that is a web or e-mail address.
bool IsAddress(std::u16string_view chunk) {
  // Quotes and brackets around an address, and the sentence's full stop or
  // comma after it, are no part of it.
  while (!chunk.empty() && !IsAsciiLetter(chunk.front()) && !IsDigit(chunk.front()) && chunk.front() < 0x80) {
    chunk.remove_prefix(1);
  }
  while (!chunk.empty() && !IsAsciiLetter(chunk.back()) && !IsDigit(chunk.back()) && chunk.back() != u'/' &&
         chunk.back() < 0x80) {
    chunk.remove_suffix(1);
  }
  if (chunk.find(u"://") != std::u16string_view::npos) return true;
  if (StartsWithCaseless(chunk, u"www.") || StartsWithCaseless(chunk, u"mailto:")) return true;
  const std::size_t at = chunk.find(u'@');
  if (at != std::u16string_view::npos && at > 0 && at + 1 < chunk.size() && IsWordCharacter(chunk[at - 1]) &&
      IsWordCharacter(chunk[at + 1])) {
    return true;
  }
  return EndsInHostName(chunk);
}

using Spans = std::vector<WordSpan>;

void AddAddresses(std::u16string_view line, Spans& skipped) {
  std::size_t at = 0;
  while (at < line.size()) {
    if (IsSpace(line[at])) {
      ++at;
      continue;
    }
    const std::size_t begin = at;
    while (at < line.size() && !IsSpace(line[at])) ++at;
    if (IsAddress(line.substr(begin, at - begin))) skipped.push_back({begin, at});
  }
}

// The timestamp reader takes UTF-8 and looks at ASCII only: every UTF-16
// unit becomes one byte, so that its offsets are the line's offsets.
void AddTimestamps(std::u16string_view line, Spans& skipped) {
  std::string ascii(line.size(), '\x01');
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] < 0x80) ascii[i] = static_cast<char>(line[i]);
  }
  for (const FoundTimestamp& found : AllTimestamps(ascii)) skipped.push_back({found.begin, found.end});
}

void AddLabels(std::u16string_view line, const std::vector<std::u16string>& labels, Spans& skipped) {
  for (const std::u16string& label : labels) {
    if (label.empty()) continue;
    for (std::size_t at = line.find(label); at != std::u16string_view::npos; at = line.find(label, at + 1)) {
      skipped.push_back({at, at + label.size()});
    }
  }
}

// Skipped spans that overlap one another, merged, in order.
Spans Merged(Spans spans) {
  std::sort(spans.begin(), spans.end(), [](const WordSpan& a, const WordSpan& b) { return a.begin < b.begin; });
  Spans merged;
  for (const WordSpan& span : spans) {
    if (!merged.empty() && span.begin <= merged.back().end) {
      merged.back().end = std::max(merged.back().end, span.end);
    } else {
      merged.push_back(span);
    }
  }
  return merged;
}

bool HasDigit(std::u16string_view word) { return std::any_of(word.begin(), word.end(), IsDigit); }

}  // namespace

void WordsToCheck::SetSkippedLabels(std::vector<std::u16string> labels) { labels_ = std::move(labels); }

std::vector<WordSpan> WordsToCheck::In(std::u16string_view line, LineEdges edges) const {
  std::vector<WordSpan> words = WordsOf(line);
  Spans skipped;
  AddTimestamps(line, skipped);
  AddAddresses(line, skipped);
  AddLabels(line, labels_, skipped);
  skipped = Merged(std::move(skipped));
  // Words and skipped spans both go left to right: one walk over each.
  auto span = skipped.begin();
  std::erase_if(words, [&](const WordSpan& word) {
    while (span != skipped.end() && span->end <= word.begin) ++span;
    const bool inSkipped = span != skipped.end() && span->begin < word.end;
    const std::u16string_view text = line.substr(word.begin, word.end - word.begin);
    return HasDigit(text) || text.size() > kLongestWord || inSkipped || (edges.wordGoesOnBefore && word.begin == 0) ||
           (edges.wordGoesOnAfter && word.end == line.size());
  });
  return words;
}

}  // namespace mirelda
