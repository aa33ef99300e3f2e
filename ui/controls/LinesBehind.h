#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <QTextCursor>

class QTextDocument;

namespace mirelda {

// Where a long UTF-8 text is cut so that its first screen shows at once:
// its start and its end go into the text area first, and the lines between
// follow behind. Both cuts are right after a '\n', so each part is whole
// lines. None for a text short enough to go in at once, or one without
// line breaks to cut at.
struct FirstScreenCut {
  std::size_t startEnd;
  std::size_t endStart;
};
std::optional<FirstScreenCut> CutForFirstScreen(std::string_view text);

// The end of the next piece of whole lines of `text` from `at`: about a
// quarter of a megabyte, longer only to end a line, never past `to`, which
// itself ends a line (or the text).
std::size_t WholeLinesEnd(std::string_view text, std::size_t at, std::size_t to);

// The lines between a long text's start and its end, going into the
// document at the place between the two (the gap), a piece at a time. The
// gap is at the start of a line and stays there: text typed at the gap,
// which was typed at the start of the end's first line, stays after it.
class LinesBehind {
 public:
  // `text`'s bytes [from, to) go in at `gap`.
  LinesBehind(QTextDocument& document, int gap, std::string text, std::size_t from, std::size_t to);

  bool Done() const { return at_ >= to_; }
  int Gap() const { return gap_.position(); }
  // Some line was too long and went in as several blocks (see LongLines.h).
  bool MadeSoftBreaks() const { return madeSoftBreaks_; }
  // Inserts the next piece; all that is left with `all`.
  void InsertNext(bool all = false);

 private:
  QTextCursor gap_;
  std::string text_;
  std::size_t at_;
  std::size_t to_;
  bool madeSoftBreaks_ = false;
};

}  // namespace mirelda
