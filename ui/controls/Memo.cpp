#include "ui/controls/Memo.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTextDocument>

namespace mirelda {

namespace {

// The line-break forms the document turns into a new block.
QString WithNewlineBreaks(QString text) {
  text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  text.replace(u'\r', u'\n');
  text.replace(QChar::ParagraphSeparator, u'\n');
  return text;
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
}

QString Memo::Text() const {
  // toPlainText() would turn no-break spaces into spaces; the raw text keeps
  // every character and marks block ends with the paragraph separator.
  QString text = document()->toRawText();
  text.replace(QChar::ParagraphSeparator, u'\n');
  return text;
}

void Memo::SetText(const QString& text) {
  const QString content = WithNewlineBreaks(text);
  if (content == Text()) return;
  holdChanges_ = true;
  setPlainText(content);
  holdChanges_ = false;
  emit Change();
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

void Memo::keyPressEvent(QKeyEvent* event) {
  // Shift+Enter would insert a line separator that stays in the text as
  // U+2028; every line break typed here is a plain new line.
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
      (event->modifiers() & Qt::ShiftModifier)) {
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

}  // namespace mirelda
