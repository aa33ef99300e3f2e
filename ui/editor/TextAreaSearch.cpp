#include "ui/editor/TextAreaSearch.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "ui/controls/LongLines.h"
#include "ui/controls/Memo.h"

namespace mirelda {

namespace {

std::u16string_view View(QStringView text) {
  return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

// A document that never held a soft break has no format that marks one.
bool MayHoldSoftBreaks(const QTextDocument& document) {
  const QList<QTextFormat> formats = document.allFormats();
  return std::any_of(formats.begin(), formats.end(), [](const QTextFormat& format) {
    return format.isCharFormat() && IsSoftBreakFormat(format.toCharFormat());
  });
}

}  // namespace

TextAreaSearch::TextAreaSearch(Memo& memo) : QObject(&memo), memo_(memo) {
  connect(memo_.document(), &QTextDocument::contentsChange, this, &TextAreaSearch::NoteChange);
}

// Edits one after another make one stale stretch: the union of theirs.
void TextAreaSearch::NoteChange(int position, int removed, int added) {
  if ((removed == 0 && added == 0) || !snapshot_) return;
  if (!snapshot_->plain) {
    snapshot_.reset();
    return;
  }
  if (!stale_) {
    stale_ = Stale{position, position + removed, position + added};
    return;
  }
  const int from = std::min(stale_->from, position);
  const int to = std::max(stale_->newTo, position + removed);
  stale_ = Stale{from, to - (stale_->newTo - stale_->oldTo), to + added - removed};
}

const TextAreaSearch::Snapshot& TextAreaSearch::Current() {
  // Found, replaced and counted in the whole text, not in what is in yet.
  memo_.FinishLoading();
  if (snapshot_ && stale_ && !Patch(*snapshot_, *stale_)) snapshot_.reset();
  stale_.reset();
  if (!snapshot_) snapshot_ = Read();
  return *snapshot_;
}

// Without soft breaks the raw text is the text, position for position, and
// is taken in one pass; with them, block by block.
TextAreaSearch::Snapshot TextAreaSearch::Read() const {
  const QTextDocument& document = *memo_.document();
  Snapshot snapshot;
  if (!MayHoldSoftBreaks(document)) {
    snapshot.text = document.toRawText();
    snapshot.text.replace(QChar::ParagraphSeparator, u'\n');
    snapshot.plain = true;
    return snapshot;
  }
  std::vector<std::size_t> emptyBreaks;
  snapshot.text.reserve(document.characterCount());
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    if (block != document.begin()) {
      const QString standsFor = BreakBefore(block);
      if (standsFor.isEmpty()) emptyBreaks.push_back(static_cast<std::size_t>(snapshot.text.size()));
      snapshot.text += standsFor;
    }
    snapshot.text += block.text();
  }
  snapshot.positions = TextPositions(std::move(emptyBreaks));
  return snapshot;
}

// Reading a stretch costs about what reading the whole would, per
// character, so a change over much of the text is read whole.
bool TextAreaSearch::Patch(Snapshot& snapshot, const Stale& stale) const {
  QTextDocument& document = *memo_.document();
  const int length = document.characterCount() - 1;
  if (stale.newTo > length || stale.oldTo > snapshot.text.size() || stale.newTo - stale.from > length / 4 ||
      MayHoldSoftBreaks(document)) {
    return false;
  }
  QTextCursor cursor(&document);
  cursor.setPosition(stale.from);
  cursor.setPosition(stale.newTo, QTextCursor::KeepAnchor);
  QString piece = cursor.selectedText();
  piece.replace(QChar::ParagraphSeparator, u'\n');
  snapshot.text.replace(stale.from, stale.oldTo - stale.from, piece);
  return snapshot.text.size() == length;
}

void TextAreaSearch::Select(const TextMatch& match) {
  const TextPositions& positions = Current().positions;
  QTextCursor cursor = memo_.textCursor();
  cursor.setPosition(static_cast<int>(positions.StartPosition(match.start)));
  cursor.setPosition(static_cast<int>(positions.EndPosition(match.start + match.length)), QTextCursor::KeepAnchor);
  memo_.setTextCursor(cursor);
  memo_.ensureCursorVisible();
}

// Forward from the selection's end, so that the match selected now is
// passed over; backward from its start.
std::optional<TextMatch> TextAreaSearch::Find(const QString& needle, const SearchOptions& options,
                                              SearchDirection direction) {
  const Snapshot& snapshot = Current();
  const QTextCursor cursor = memo_.textCursor();
  const int from = direction == SearchDirection::Forward ? cursor.selectionEnd() : cursor.selectionStart();
  const std::size_t offset = snapshot.positions.Offset(static_cast<std::size_t>(from));
  const std::optional<TextMatch> match = FindInText(View(snapshot.text), View(needle), options, offset, direction);
  if (match) Select(*match);
  return match;
}

TextAreaSearch::ReplaceResult TextAreaSearch::Replace(const QString& needle, const QString& replacement,
                                                      const SearchOptions& options) {
  ReplaceResult result;
  QTextCursor cursor = memo_.textCursor();
  if (cursor.hasSelection()) {
    const Snapshot& snapshot = Current();
    const std::size_t start = snapshot.positions.Offset(static_cast<std::size_t>(cursor.selectionStart()));
    const std::size_t end = snapshot.positions.Offset(static_cast<std::size_t>(cursor.selectionEnd()));
    if (MatchAt(View(snapshot.text), View(needle), options, start) == end - start) {
      cursor.insertText(replacement, PlainFormat());
      memo_.setTextCursor(cursor);
      result.replaced = true;
    }
  }
  result.next = Find(needle, options, SearchDirection::Forward);
  return result;
}

// Match by match from the last, so that the positions of those before stay
// as they were; in one edit block, so one step for undo and one change for
// the text area to lay out. A match across a break of a long line takes
// the break with it, as it takes the space the break stands for.
std::size_t TextAreaSearch::ReplaceAll(const QString& needle, const QString& replacement,
                                       const SearchOptions& options) {
  const Snapshot& snapshot = Current();
  const std::vector<TextMatch> matches = AllMatches(View(snapshot.text), View(needle), options);
  if (matches.empty()) return 0;
  const TextPositions positions = snapshot.positions;
  QTextCursor cursor(memo_.document());
  cursor.beginEditBlock();
  for (auto match = matches.rbegin(); match != matches.rend(); ++match) {
    cursor.setPosition(static_cast<int>(positions.StartPosition(match->start)));
    cursor.setPosition(static_cast<int>(positions.EndPosition(match->start + match->length)), QTextCursor::KeepAnchor);
    cursor.insertText(replacement, PlainFormat());
  }
  cursor.endEditBlock();
  return matches.size();
}

}  // namespace mirelda
