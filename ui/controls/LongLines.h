#pragma once

#include <optional>

#include <QString>
#include <QStringView>
#include <QTextCharFormat>
#include <QTextCursor>

class QTextBlock;

namespace mirelda {

// Qt lays out a whole paragraph (block) again at every key press in it, so a
// key in a line of millions of characters would take seconds. The text area
// therefore holds a line longer than kLongestBlock characters as several
// blocks. The break between two of them is "soft": it replaces a space (or,
// in a line without spaces, stands between two characters) and marks itself
// in its character format with what it stands for. The text read out of the
// text area has the space, or nothing, in its place; on screen it looks like
// the line wrapping there, and editing at it behaves as at that space.
inline constexpr qsizetype kLongestBlock = 10'000;

// The format of everything the text area inserts itself: none.
QTextCharFormat PlainFormat();
bool IsSoftBreakFormat(const QTextCharFormat& format);
// What the break before `block` stands for: "\n" for a line break, " " or ""
// for a soft break.
QString BreakBefore(const QTextBlock& block);

// Inserts text with '\n' line breaks at a cursor, in plain format, starting
// a soft break wherever a block would grow past kLongestBlock: at the last
// space in the second half of the block, or else at the limit.
class LineBreaker {
 public:
  explicit LineBreaker(QTextCursor& cursor);
  void Insert(QStringView text);
  bool MadeSoftBreaks() const { return madeSoftBreaks_; }

 private:
  // One line's text, without its line break.
  void InsertLinePart(QStringView part);
  void InsertSoftBreak(const QString& standsFor);
  bool FitsAsItIs(QStringView text) const;

  QTextCursor& cursor_;
  // Characters of the cursor's block before the cursor.
  qsizetype blockLength_;
  bool madeSoftBreaks_ = false;
};

}  // namespace mirelda
