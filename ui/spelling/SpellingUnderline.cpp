/*
 * Finds misspelt words line by line and marks them in the lines' layouts, where a line is one text
 * block. Edits, cursor moves, scrolling and resizing all end in CheckBlock, which records the line
 * in tracker_, collects its misspellings and lets Underline redraw it if they differ from those
 * shown. The tracker goes by block number, so OnContentsChange brings it in step with the document
 * before any line is checked. While typingAt_ is set, the word there is held back until
 * OnCursorMoved sees the cursor leave it.
 */
#include "ui/spelling/SpellingUnderline.h"

#include <algorithm>

#include <QEvent>
#include <QScrollBar>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimer>

#include "ui/ErrorGuard.h"
#include "ui/controls/LongLines.h"
#include "ui/controls/Memo.h"

namespace mirelda {

namespace {

// Marks the underline's formats as ours, apart from an input method's.
constexpr int kMisspeltProperty = QTextFormat::UserProperty + 24;
// An edit of this many lines or fewer (typing, a short paste) has them
// checked at once; a longer one leaves them to be checked when shown.
constexpr int kLinesCheckedAtOnce = 4;

QTextCharFormat MisspeltFormat() {
  QTextCharFormat format;
  format.setUnderlineStyle(QTextCharFormat::WaveUnderline);
  format.setUnderlineColor(Qt::red);
  format.setProperty(kMisspeltProperty, true);
  return format;
}

bool IsOurs(const QTextLayout::FormatRange& range) { return range.format.hasProperty(kMisspeltProperty); }

// Borrows the string's buffer, so the QString must outlive the view.
std::u16string_view View(const QString& text) {
  return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

// A block with an empty BreakBefore runs on from the one before, so a word may straddle the two.
// The first block, and the invalid one after the last, give false.
bool StartsMidWord(const QTextBlock& block) {
  return block.isValid() && block.previous().isValid() && BreakBefore(block).isEmpty();
}

}  // namespace

SpellingUnderline::SpellingUnderline(Memo& memo, ErrorGuard& guard, QObject* parent)
    : QObject(parent), memo_(memo), guard_(guard) {
  tracker_.Reset(static_cast<std::size_t>(memo.document()->blockCount()));
  connect(memo.document(), &QTextDocument::contentsChange, this, [this](int position, int removed, int added) {
    guard_.Run([&] { OnContentsChange(position, removed, added); });
  });
  connect(&memo, &QPlainTextEdit::cursorPositionChanged, this, [this] { guard_.Run([this] { OnCursorMoved(); }); });
  // At once, so that lines scrolled into view are checked before they are
  // painted.
  connect(memo.verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { guard_.Run([this] { CheckShown(); }); });
  // The resize and show events that matter are the viewport's, as the text is drawn there.
  memo.viewport()->installEventFilter(this);
}

// The verdicts are not owned: whoever holds them must pass null here before destroying them, as
// Spelling::TakeLoaded does.
void SpellingUnderline::SetVerdicts(CachedVerdicts* verdicts) {
  verdicts_ = verdicts;
  CheckAllAgain();
}

// Lines further away keep their old underlines until they come near the view and are checked
// again.
void SpellingUnderline::CheckAllAgain() {
  tracker_.ForgetAll();
  CheckShown();
}

bool SpellingUnderline::eventFilter(QObject* watched, QEvent* event) {
  // A filter runs before the viewport handles the event itself, so the check waits until the new
  // size has taken effect.
  if (event->type() == QEvent::Resize || event->type() == QEvent::Show) CheckShownSoon();
  return QObject::eventFilter(watched, event);
}

void SpellingUnderline::OnContentsChange(int position, int removed, int added) {
  const QTextDocument& doc = *memo_.document();
  const auto count = static_cast<std::size_t>(doc.blockCount());
  const QTextBlock first = doc.findBlock(position);
  // The last valid position is characterCount() - 1; an added count reaching past it would find no
  // block.
  QTextBlock last = doc.findBlock(std::min(position + added, doc.characterCount() - 1));
  if (!first.isValid() || !last.isValid()) {
    tracker_.Reset(count);
    CheckShownSoon();
    return;
  }
  const auto now = static_cast<std::size_t>(last.blockNumber() - first.blockNumber() + 1);
  const std::ptrdiff_t grown = static_cast<std::ptrdiff_t>(count) - static_cast<std::ptrdiff_t>(tracker_.Count());
  const std::ptrdiff_t before = static_cast<std::ptrdiff_t>(now) - grown;
  tracker_.Replace(static_cast<std::size_t>(first.blockNumber()),
                   static_cast<std::size_t>(std::max<std::ptrdiff_t>(before, 0)), now);
  // Should the sums not add up, every line counts as unchecked, which costs time but never leaves
  // the numbers out of step.
  if (tracker_.Count() != count) tracker_.Reset(count);
  if (removed == 0 && added == 0) return;
  if (static_cast<int>(now) > kLinesCheckedAtOnce) {
    // The first line held text before; its old underlines would be out of
    // place until it is checked.
    typingAt_.reset();
    CheckBlock(first);
    CheckShownSoon();
    return;
  }
  // The end of the change is where typing goes on. It is set before the loop because CheckBlock
  // reads it to hold that word back.
  typingAt_ = std::min(position + added, doc.characterCount() - 1);
  for (QTextBlock block = first; block.isValid() && block.blockNumber() <= last.blockNumber(); block = block.next()) {
    CheckBlock(block);
  }
}

// The word typed last is checked once the cursor is out of it.
void SpellingUnderline::OnCursorMoved() {
  if (!typingAt_) return;
  const QTextBlock block = memo_.document()->findBlock(*typingAt_);
  // The text has since become shorter than the remembered position, so there is no word left to
  // check.
  if (!block.isValid()) return typingAt_.reset();
  const QTextCursor cursor = memo_.textCursor();
  if (cursor.block() == block) {
    const auto word = WordAround(View(block.text()), static_cast<std::size_t>(*typingAt_ - block.position()));
    const auto at = static_cast<std::size_t>(cursor.positionInBlock());
    // Both ends count as inside: with a word from 4 to 9, a cursor at 9 stands right after its
    // last letter and may still be adding to it.
    if (word && word->begin <= at && at <= word->end) return;
  }
  // Cleared first, or CheckBlock would hold the same word back again.
  typingAt_.reset();
  CheckBlock(block);
}

// Many calls before the event loop runs again lead to one check. The flag drops before that check
// starts, so a request made during it, or after it fails, is queued anew.
void SpellingUnderline::CheckShownSoon() {
  if (checkShownPending_) return;
  checkShownPending_ = true;
  QTimer::singleShot(0, this, [this] {
    checkShownPending_ = false;
    guard_.Run([this] { CheckShown(); });
  });
}

// The lines on screen and a page's worth either side, so that a page
// scrolled is checked before it shows.
void SpellingUnderline::CheckShown() {
  const QTextBlock top = memo_.cursorForPosition(QPoint(0, 0)).block();
  const QTextBlock bottom = memo_.cursorForPosition(QPoint(0, memo_.viewport()->height() - 1)).block();
  if (!top.isValid() || !bottom.isValid()) return;
  const int page = bottom.blockNumber() - top.blockNumber() + 1;
  const QTextDocument& doc = *memo_.document();
  const int last = bottom.blockNumber() + page;
  for (QTextBlock block = doc.findBlockByNumber(std::max(0, top.blockNumber() - page));
       block.isValid() && block.blockNumber() <= last; block = block.next()) {
    if (!tracker_.IsChecked(static_cast<std::size_t>(block.blockNumber()))) CheckBlock(block);
  }
}

void SpellingUnderline::CheckBlock(const QTextBlock& block) {
  if (!block.isValid()) return;
  // Marked even when there is nothing to check with, so scrolling does not return to the line;
  // SetVerdicts forgets all marks when a dictionary arrives.
  tracker_.MarkChecked(static_cast<std::size_t>(block.blockNumber()));
  if (verdicts_ == nullptr) {
    Underline(block, {});
    return;
  }
  const QString text = block.text();
  // Tells the check whether the line's first and last words may be only parts of words shared with
  // its neighbours.
  const LineEdges edges{StartsMidWord(block), StartsMidWord(block.next())};
  std::optional<WordSpan> typing;
  if (typingAt_ && block.contains(*typingAt_)) {
    typing = WordAround(View(text), static_cast<std::size_t>(*typingAt_ - block.position()));
  }
  Underline(block, Misspellings(View(text), rules_, *verdicts_, edges, typing));
}

// An input method's preview keeps its own formats in the same list.
void SpellingUnderline::Underline(const QTextBlock& block, const std::vector<WordSpan>& words) {
  QTextLayout* layout = block.layout();
  QList<QTextLayout::FormatRange> ranges = layout->formats();
  // Other formats move to the front and ours follow from kept on, both in their old order, so ours
  // can be compared with the words one by one.
  const auto kept = std::stable_partition(ranges.begin(), ranges.end(), [](const auto& r) { return !IsOurs(r); });
  // Laying the line out again is the costly part: only when it shows.
  const bool same =
      std::equal(kept, ranges.end(), words.begin(), words.end(), [](const auto& range, const WordSpan& word) {
        // A word from 4 to 9 matches a range starting at 4 with length 5. A differing number of
        // words also counts as a change.
        return range.start == static_cast<int>(word.begin) && range.start + range.length == static_cast<int>(word.end);
      });
  if (same) return;
  ranges.erase(kept, ranges.end());
  static const QTextCharFormat misspelt = MisspeltFormat();
  for (const WordSpan& word : words) {
    ranges.append({static_cast<int>(word.begin), static_cast<int>(word.end - word.begin), misspelt});
  }
  layout->setFormats(ranges);
  // Setting the formats repaints nothing by itself; marking the block dirty has it laid out and
  // drawn again.
  memo_.document()->markContentsDirty(block.position(), block.length());
}

// Reads the underlines as they stand and asks no dictionary. In a block starting at 100, a word
// underlined from 4 to 9 is found from positions 104 to 109, giving {104, 109}; the end is
// included so that a click just behind the last letter finds it too.
std::optional<std::pair<int, int>> SpellingUnderline::MisspeltWordAt(int position) const {
  const QTextBlock block = memo_.document()->findBlock(position);
  if (!block.isValid() || block.layout() == nullptr) return std::nullopt;
  const int at = position - block.position();
  for (const QTextLayout::FormatRange& range : block.layout()->formats()) {
    if (IsOurs(range) && range.start <= at && at <= range.start + range.length) {
      return std::pair{block.position() + range.start, block.position() + range.start + range.length};
    }
  }
  return std::nullopt;
}

}  // namespace mirelda
