#include "ui/controls/SpinEdit.h"

#include <QLineEdit>

namespace mirelda {

TCSpinEdit::TCSpinEdit(int minValue, int maxValue, QWidget* parent)
    : QWidget(parent), min_(minValue), max_(maxValue), editor_(new QLineEdit(this)) {
  SetValue(minValue);
}

int TCSpinEdit::Value() {
  bool ok = false;
  const int v = editor_->text().toInt(&ok);
  if (!ok) {
    SetValue(min_);
    return min_;
  }
  return v;
}

void TCSpinEdit::SetValue(int value) { editor_->setText(QString::number(value)); }
QString TCSpinEdit::Text() const { return editor_->text(); }

}  // namespace mirelda
