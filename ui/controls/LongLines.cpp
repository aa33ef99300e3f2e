#include "ui/controls/LongLines.h"

#include <algorithm>

#include <QTextBlock>
#include <QTextBlockFormat>

namespace mirelda {

namespace {

// Holds what a soft break stands for; a line break has no such property.
constexpr int kStandsForProperty = QTextFormat::UserProperty + 1;

const QString kLineBreak = QStringLiteral("\n");

}  // namespace

QTextCharFormat PlainFormat() { return QTextCharFormat(); }

bool IsSoftBreakFormat(const QTextCharFormat& format) { return format.hasProperty(kStandsForProperty); }

// A block's character format is that of the break before it.
QString BreakBefore(const QTextBlock& block) {
  const QTextCharFormat format = block.charFormat();
  return IsSoftBreakFormat(format) ? format.stringProperty(kStandsForProperty) : kLineBreak;
}

LineBreaker::LineBreaker(QTextCursor& cursor) : cursor_(cursor), blockLength_(cursor.positionInBlock()) {}

// Most text has no long line: then it goes in with one call, which is
// much faster than a call per line.
void LineBreaker::Insert(QStringView text) {
  if (FitsAsItIs(text)) {
    cursor_.insertText(text.toString(), PlainFormat());
    const qsizetype lastBreak = text.lastIndexOf(u'\n');
    blockLength_ = lastBreak < 0 ? blockLength_ + text.size() : text.size() - lastBreak - 1;
    return;
  }
  qsizetype at = 0;
  for (qsizetype lineEnd = text.indexOf(u'\n'); lineEnd >= 0; lineEnd = text.indexOf(u'\n', at)) {
    InsertLinePart(text.sliced(at, lineEnd - at));
    cursor_.insertBlock(QTextBlockFormat(), PlainFormat());
    blockLength_ = 0;
    at = lineEnd + 1;
  }
  InsertLinePart(text.sliced(at));
}

bool LineBreaker::FitsAsItIs(QStringView text) const {
  qsizetype lineStart = -blockLength_;
  for (qsizetype lineEnd = text.indexOf(u'\n'); lineEnd >= 0; lineEnd = text.indexOf(u'\n', lineEnd + 1)) {
    if (lineEnd - lineStart > kLongestBlock) return false;
    lineStart = lineEnd + 1;
  }
  return text.size() - lineStart <= kLongestBlock;
}

void LineBreaker::InsertLinePart(QStringView part) {
  while (blockLength_ + part.size() > kLongestBlock) {
    const qsizetype room = std::max<qsizetype>(0, kLongestBlock - blockLength_);
    const qsizetype space = part.first(room).lastIndexOf(u' ');
    if (space >= 0 && blockLength_ + space >= kLongestBlock / 2) {
      cursor_.insertText(part.first(space).toString(), PlainFormat());
      InsertSoftBreak(QStringLiteral(" "));
      part = part.sliced(space + 1);
      continue;
    }
    // No space to break at: between two characters, never inside one.
    qsizetype cut = room;
    if (cut > 0 && part[cut - 1].isHighSurrogate()) --cut;
    cursor_.insertText(part.first(cut).toString(), PlainFormat());
    InsertSoftBreak(QString());
    part = part.sliced(cut);
  }
  if (part.isEmpty()) return;
  cursor_.insertText(part.toString(), PlainFormat());
  blockLength_ += part.size();
}

void LineBreaker::InsertSoftBreak(const QString& standsFor) {
  QTextCharFormat format;
  format.setProperty(kStandsForProperty, standsFor);
  cursor_.insertBlock(QTextBlockFormat(), format);
  blockLength_ = 0;
  madeSoftBreaks_ = true;
}

}  // namespace mirelda
