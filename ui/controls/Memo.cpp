#include "ui/controls/Memo.h"

#include <algorithm>

#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>

#include "ui/ErrorGuard.h"
#include "ui/controls/BenchMarks.h"
#include "ui/controls/LinesBehind.h"
#include "ui/controls/LongLines.h"

namespace mirelda {

namespace {

// A long text goes in and out in pieces of about this many characters (or
// bytes), small enough to be reused from piece to piece rather than each
// taking fresh memory the size of the whole text.
constexpr qsizetype kSliceCharacters = qsizetype{1} << 18;
constexpr std::size_t kSliceBytes = std::size_t{1} << 18;

bool IsUtf8Continuation(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

// The line-break forms the document turns into a new block.
QString WithNewlineBreaks(QString text) {
  text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  text.replace(u'\r', u'\n');
  text.replace(QChar::ParagraphSeparator, u'\n');
  return text;
}

// The end of the piece of `text` that starts at `at`: never between the
// two halves of a surrogate pair.
qsizetype SliceEnd(QStringView text, qsizetype at) {
  qsizetype end = std::min(text.size(), at + kSliceCharacters);
  if (end < text.size() && text[end - 1].isHighSurrogate()) --end;
  return end;
}

// The same for UTF-8: never inside a character's bytes.
std::size_t Utf8SliceEnd(std::string_view text, std::size_t at) {
  std::size_t end = std::min(text.size(), at + kSliceBytes);
  while (end < text.size() && end > at + 1 && IsUtf8Continuation(text[end])) --end;
  return end;
}

// How many UTF-16 units the UTF-8 text becomes: one per character, two for
// a character beyond the Basic Multilingual Plane.
qsizetype Utf16Length(std::string_view utf8) {
  qsizetype length = 0;
  for (const char byte : utf8) {
    if (!IsUtf8Continuation(byte)) ++length;
    if (static_cast<unsigned char>(byte) >= 0xF0) ++length;
  }
  return length;
}

// Sets a flag for a scope and puts back what it was.
class HeldFor {
 public:
  explicit HeldFor(bool& flag) : flag_(flag), was_(flag) { flag_ = true; }
  ~HeldFor() { flag_ = was_; }
  HeldFor(const HeldFor&) = delete;
  HeldFor& operator=(const HeldFor&) = delete;

 private:
  bool& flag_;
  bool was_;
};

// A key that types or deletes, rather than one that moves the cursor.
bool EditsText(const QKeyEvent* event) {
  return !event->text().isEmpty() || event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete;
}

bool IsLineBreakKey(const QKeyEvent* event) {
  return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

}  // namespace

Memo::Memo(QWidget* parent) : QPlainTextEdit(parent) {
  setTabChangesFocus(true);
  setLineWrapMode(QPlainTextEdit::WidgetWidth);
  setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // contentsChange rather than textChanged: it tells how much changed, so
  // an empty report is dropped without looking at a possibly huge text.
  connect(document(), &QTextDocument::contentsChange, this, &Memo::OnContentsChange);
  loadStep_ = new QTimer(this);
  loadStep_->setSingleShot(true);
  loadStep_->setInterval(0);
  connect(loadStep_, &QTimer::timeout, this, [this] {
    if (guard_) {
      guard_->Run([this] { LoadNextPiece(); });
    } else {
      // Nowhere to show it: the rest is tried again when the text is read.
      try {
        LoadNextPiece();
      } catch (...) {
      }
    }
  });
  WatchBenchMarks(*this);
}

Memo::~Memo() = default;

// ---- Reading ----

// Whole, the raw text is taken in one pass, much faster than in pieces.
QString Memo::Text() const {
  FinishLoadingToRead();
  if (!softBreaks_) return RawText();
  QString text;
  text.reserve(document()->characterCount());
  ReadBlockByBlock([&](QStringView piece) { text += piece; });
  return text;
}

// The raw text keeps every character (toPlainText() would turn no-break
// spaces into spaces) and marks each block's end with the paragraph
// separator, which is a line break unless soft breaks are about.
QString Memo::RawText() const {
  QString text = document()->toRawText();
  text.replace(QChar::ParagraphSeparator, u'\n');
  return text;
}

void Memo::ReadText(const std::function<void(QStringView)>& sink) const {
  FinishLoadingToRead();
  if (softBreaks_) {
    ReadBlockByBlock(sink);
  } else {
    ReadRawSlices(sink);
  }
}

// In slices of the raw text, so that no copy of the whole text is made.
void Memo::ReadRawSlices(const std::function<void(QStringView)>& sink) const {
  const QTextDocument& doc = *document();
  const int length = doc.characterCount() - 1;
  QTextCursor cursor(document());
  for (int at = 0; at < length;) {
    int end = std::min(length, at + static_cast<int>(kSliceCharacters));
    if (end < length && doc.characterAt(end - 1).isHighSurrogate()) --end;
    cursor.setPosition(at);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    QString piece = cursor.selectedText();
    piece.replace(QChar::ParagraphSeparator, u'\n');
    sink(piece);
    at = end;
  }
}

void Memo::ReadBlockByBlock(const std::function<void(QStringView)>& sink) const {
  QString batch;
  for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
    if (block != document()->begin()) batch += BreakBefore(block);
    batch += block.text();
    if (batch.size() >= kSliceCharacters) {
      sink(batch);
      batch.truncate(0);
    }
  }
  if (!batch.isEmpty()) sink(batch);
}

qsizetype Memo::Length() const {
  FinishLoadingToRead();
  return softBreaks_ ? Text().size() : document()->characterCount() - 1;
}

// Only texts of the same length are compared in full, and an empty text
// area is told apart at once, as when a transcript is opened at start.
bool Memo::Holds(std::string_view utf8) const {
  const qsizetype length = Length();
  if (length == 0 || utf8.empty()) return length == 0 && utf8.empty();
  return Utf16Length(utf8) == length && QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())) == Text();
}

QString Memo::TextBetween(int from, int to) const {
  QString text;
  for (QTextBlock block = document()->findBlock(from); block.isValid() && block.position() <= to;
       block = block.next()) {
    if (block.position() > from) text += BreakBefore(block);
    const int start = std::max(from, block.position()) - block.position();
    const int end = std::min(to, block.position() + block.length() - 1) - block.position();
    if (end > start) text += block.text().mid(start, end - start);
  }
  return text;
}

// ---- Setting ----

void Memo::SetText(const QString& text) {
  const QString content = WithNewlineBreaks(text);
  if (content.size() == Length() && content == Text()) return;
  Load([&](LineBreaker& breaker, QTextCursor& /*cursor*/) {
    for (qsizetype at = 0; at < content.size();) {
      const qsizetype end = SliceEnd(content, at);
      breaker.Insert(QStringView(content).sliced(at, end - at));
      at = end;
    }
  });
  emit Change();
}

namespace {

void InsertUtf8(LineBreaker& breaker, std::string_view text, std::size_t from, std::size_t to) {
  for (std::size_t at = from; at < to;) {
    const std::size_t end = std::min(to, Utf8SliceEnd(text, at));
    breaker.Insert(QString::fromUtf8(text.data() + at, static_cast<qsizetype>(end - at)));
    at = end;
  }
}

}  // namespace

void Memo::SetUtf8Text(std::string text) {
  if (Holds(text)) return;
  const std::optional<FirstScreenCut> cut = CutForFirstScreen(text);
  Load([&](LineBreaker& breaker, QTextCursor& cursor) {
    if (!cut) return InsertUtf8(breaker, text, 0, text.size());
    InsertUtf8(breaker, text, 0, cut->startEnd);
    const int gap = cursor.position();
    InsertUtf8(breaker, text, cut->endStart, text.size());
    behind_ = std::make_unique<LinesBehind>(*document(), gap, std::move(text), cut->startEnd, cut->endStart);
  });
  if (behind_) loadStep_->start();
  emit Change();
}

// The vertical scroll bar is held on while the text goes in: otherwise its
// appearing narrows the text area and Qt lays out every block of the
// document again, which for a long transcript takes longer than the load.
// Undo stays off while lines go in behind: they are no step of the user's.
void Memo::Load(const std::function<void(LineBreaker& breaker, QTextCursor& cursor)>& fill) {
  behind_.reset();
  loadStep_->stop();
  holdChanges_ = true;
  setPlainText(QString());  // also empties the undo history
  const Qt::ScrollBarPolicy policy = verticalScrollBarPolicy();
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  QTextDocument& doc = *document();
  doc.setUndoRedoEnabled(false);
  QTextCursor cursor(&doc);
  cursor.beginEditBlock();
  LineBreaker breaker(cursor);
  fill(breaker, cursor);
  cursor.endEditBlock();
  if (!behind_) doc.setUndoRedoEnabled(true);
  doc.setModified(false);
  softBreaks_ = breaker.MadeSoftBreaks();
  setVerticalScrollBarPolicy(policy);
  setTextCursor(QTextCursor(&doc));
  holdChanges_ = false;
}

// ---- The load behind the first screen ----

// The lines above the screen's top grow; the screen keeps its top line.
void Memo::LoadNextPiece() {
  if (!behind_) return;
  const QTextBlock top = firstVisibleBlock();
  const bool topAfterGap = top.isValid() && top.position() >= behind_->Gap();
  const int linesIntoTop = verticalScrollBar()->value() - top.firstLineNumber();
  const HeldFor held(holdChanges_);
  behind_->InsertNext();
  if (topAfterGap) verticalScrollBar()->setValue(top.firstLineNumber() + linesIntoTop);
  if (behind_->Done()) return EndLoadBehind();
  loadStep_->start();
}

void Memo::FinishLoading() {
  if (!behind_) return;
  loadStep_->stop();
  const HeldFor held(holdChanges_);
  behind_->InsertNext(true);
  EndLoadBehind();
}

void Memo::EndLoadBehind() {
  softBreaks_ = softBreaks_ || behind_->MadeSoftBreaks();
  behind_.reset();
  document()->setUndoRedoEnabled(true);
  emit Loaded();
}

void Memo::TypeText(const QString& text) {
  FinishLoadingBeforeEditAt(textCursor());
  insertPlainText(text);
}

void Memo::FinishLoadingBeforeEditAt(const QTextCursor& cursor) {
  if (!behind_) return;
  const QTextDocument& doc = *document();
  const QTextBlock first = doc.findBlock(cursor.selectionStart());
  const QTextBlock last = doc.findBlock(cursor.selectionEnd());
  const int gap = behind_->Gap();
  if (first.position() <= gap && gap <= last.position() + last.length()) FinishLoading();
}

void Memo::OnContentsChange(int /*position*/, int charsRemoved, int charsAdded) {
  // Nothing here ever applies formatting, and the input method's preview is
  // kept out in inputMethodEvent, so any range reported is a change of text
  // (typing over a selection reports equal counts, and it is a change).
  if (charsRemoved == 0 && charsAdded == 0) return;
  if (holdChanges_) {
    changedWhileHeld_ = true;
    return;
  }
  emit Change();
}

// ---- Editing ----

void Memo::keyPressEvent(QKeyEvent* event) {
  if (EditsText(event)) FinishLoadingBeforeEditAt(textCursor());
  // Text typed right after a soft break takes on its format, and Qt gives a
  // new line the format of the text before the cursor: such a line break
  // would count as soft and be lost from the text, so it is made plain.
  if (IsLineBreakKey(event) && IsSoftBreakFormat(textCursor().charFormat())) {
    QTextCursor cursor = textCursor();
    cursor.insertBlock(cursor.blockFormat(), PlainFormat());
    setTextCursor(cursor);
    ensureCursorVisible();
    event->accept();
    return;
  }
  // Shift+Enter would insert a line separator that stays in the text as
  // U+2028; every line break typed here is a plain new line.
  if (IsLineBreakKey(event) && (event->modifiers() & Qt::ShiftModifier)) {
    QKeyEvent plain(event->type(), event->key(), event->modifiers() & ~Qt::ShiftModifier, event->text(),
                    event->isAutoRepeat(), static_cast<ushort>(event->count()));
    QPlainTextEdit::keyPressEvent(&plain);
    event->setAccepted(plain.isAccepted());
    return;
  }
  QPlainTextEdit::keyPressEvent(event);
}

void Memo::inputMethodEvent(QInputMethodEvent* event) {
  // The preview of a composition is shown inside the document's layout and
  // reported as a change of the same length; only a commit changes the text.
  const bool commits = !event->commitString().isEmpty() || event->replacementLength() > 0;
  if (commits) FinishLoadingBeforeEditAt(textCursor());
  holdChanges_ = true;
  changedWhileHeld_ = false;
  QPlainTextEdit::inputMethodEvent(event);
  holdChanges_ = false;
  if (commits && changedWhileHeld_) emit Change();
}

void Memo::mousePressEvent(QMouseEvent* event) {
  QPlainTextEdit::mousePressEvent(event);
  if (event->button() == Qt::LeftButton && event->modifiers() == Qt::ControlModifier) {
    emit ControlClicked(cursorForPosition(event->position().toPoint()).position());
  }
}

// Pasted and dropped text goes in as plain text, as Qt's own would, but
// with its line breaks always plain and its long lines broken softly; it is
// one step for undo.
void Memo::insertFromMimeData(const QMimeData* source) {
  if (source == nullptr || !source->hasText()) {
    QPlainTextEdit::insertFromMimeData(source);
    return;
  }
  FinishLoadingBeforeEditAt(textCursor());
  QTextCursor cursor = textCursor();
  cursor.beginEditBlock();
  cursor.removeSelectedText();
  LineBreaker breaker(cursor);
  breaker.Insert(WithNewlineBreaks(source->text()));
  cursor.endEditBlock();
  softBreaks_ = softBreaks_ || breaker.MadeSoftBreaks();
  setTextCursor(cursor);
  ensureCursorVisible();
}

// A copy across a soft break holds what the break stands for.
// A selection across the place where lines go in behind takes them in
// first: copied or cut, it holds what lies between its ends in the text.
QMimeData* Memo::createMimeDataFromSelection() const {
  if (behind_) const_cast<Memo*>(this)->FinishLoadingBeforeEditAt(textCursor());
  if (!softBreaks_) return QPlainTextEdit::createMimeDataFromSelection();
  const QTextCursor cursor = textCursor();
  auto* data = new QMimeData;
  data->setText(TextBetween(cursor.selectionStart(), cursor.selectionEnd()));
  return data;
}

// Qt's own menu (Undo, Cut, Copy, Paste ...), with what others put first.
void Memo::contextMenuEvent(QContextMenuEvent* event) {
  QMenu* menu = createStandardContextMenu(event->pos());
  menu->setAttribute(Qt::WA_DeleteOnClose);
  if (contextMenuExtras_) contextMenuExtras_(*menu, cursorForPosition(event->pos()).position());
  menu->popup(event->globalPos());
}

}  // namespace mirelda
