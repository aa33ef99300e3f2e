#include "ui/controls/Memo.h"

namespace mirelda {

Memo::Memo(QWidget* parent) : QPlainTextEdit(parent) {
  setTabChangesFocus(true);
  connect(this, &QPlainTextEdit::textChanged, this, &Memo::Change);
}

QString Memo::Text() const { return toPlainText(); }

void Memo::SetText(const QString& text) {
  if (Text() != text) setPlainText(text);
}

}  // namespace mirelda
