#include "ui/controls/SpinEdit.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include <QAction>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QToolButton>

namespace mirelda {

namespace {

constexpr int kButtonWidth = 13;

// An optional minus and at least one digit that together fit 32 bits;
// anything else, spaces and a plus sign included, is not an integer.
std::optional<int> ParseInteger(const QString& text) {
  // Anchored as a whole: "$" alone would also accept a trailing line break.
  static const QRegularExpression kInteger(QRegularExpression::anchoredPattern(QStringLiteral("-?[0-9]+")));
  if (!kInteger.match(text).hasMatch()) return std::nullopt;
  bool ok = false;
  const int value = text.toInt(&ok);
  if (!ok) return std::nullopt;
  return value;
}

bool IsPasteOrCut(const QKeyEvent* event) {
  return event->matches(QKeySequence::Paste) || event->matches(QKeySequence::Cut);
}

}  // namespace

TCSpinEdit::TCSpinEdit(int minValue, int maxValue, QWidget* parent)
    : QLineEdit(parent),
      min_(minValue),
      max_(maxValue),
      up_(MakeStepButton(Qt::UpArrow, tr("Up"), +1)),
      down_(MakeStepButton(Qt::DownArrow, tr("Down"), -1)) {
  // Digits and a leading minus only, so the typed text may still leave the
  // range until the field loses the focus.
  setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[0-9]*")), this));
  setAcceptDrops(false);
  setDragEnabled(false);
  setTextMargins(0, 0, kButtonWidth, 0);
  SetValue(minValue);
}

QToolButton* TCSpinEdit::MakeStepButton(Qt::ArrowType arrow, const QString& name, int delta) {
  auto* button = new QToolButton(this);
  button->setArrowType(arrow);
  button->setAccessibleName(name);
  button->setFocusPolicy(Qt::NoFocus);
  button->setCursor(Qt::ArrowCursor);
  // QAbstractButton repeats by emitting pressed() again, so stepping on
  // pressed() gives one step at the press and then one per repeat, and none
  // on release.
  button->setAutoRepeat(true);
  button->setAutoRepeatDelay(kRepeatDelayMs);
  button->setAutoRepeatInterval(kRepeatIntervalMs);
  connect(button, &QToolButton::pressed, this, [this, delta] {
    if (!hasFocus()) setFocus(Qt::MouseFocusReason);
    Step(delta);
  });
  return button;
}

int TCSpinEdit::Value() {
  if (const std::optional<int> value = ParseInteger(text())) return *value;
  SetValue(min_);
  return min_;
}

void TCSpinEdit::SetValue(int value) { setText(QString::number(Clamped(value))); }

int TCSpinEdit::Clamped(int value) const { return std::clamp(value, min_, std::max(min_, max_)); }

void TCSpinEdit::Step(int delta) {
  // In 64 bits, so a step past a range end at the limits of int cannot overflow.
  const std::int64_t to = std::int64_t{Clamped(Value())} + delta;
  SetValue(static_cast<int>(std::clamp<std::int64_t>(to, min_, std::max(min_, max_))));
}

QMenu* TCSpinEdit::CreateContextMenu() {
  // Built here rather than trimmed from QLineEdit's menu, whose entries
  // carry nothing but their translated captions to tell them apart.
  auto* menu = new QMenu(this);
  auto add = [this, menu](const char* caption, QKeySequence::StandardKey key, bool enabled, auto slot) {
    QString text = QCoreApplication::translate("QLineEdit", caption);
    const QString shortcut = QKeySequence(key).toString(QKeySequence::NativeText);
    if (!shortcut.isEmpty()) text += u'\t' + shortcut;
    QAction* action = menu->addAction(text, this, slot);
    action->setEnabled(enabled);
  };
  const bool selection = hasSelectedText();
  add("&Undo", QKeySequence::Undo, isUndoAvailable(), &QLineEdit::undo);
  add("&Redo", QKeySequence::Redo, isRedoAvailable(), &QLineEdit::redo);
  menu->addSeparator();
  add("&Copy", QKeySequence::Copy, selection, &QLineEdit::copy);
  add("Delete", QKeySequence::UnknownKey, selection, &QLineEdit::del);
  menu->addSeparator();
  add("Select All", QKeySequence::SelectAll, !text().isEmpty(), &QLineEdit::selectAll);
  return menu;
}

void TCSpinEdit::keyPressEvent(QKeyEvent* event) {
  if (IsPasteOrCut(event)) {
    event->accept();
    return;
  }
  if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
    Step(event->key() == Qt::Key_Up ? +1 : -1);
    event->accept();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

void TCSpinEdit::focusOutEvent(QFocusEvent* event) {
  // Only a move to another control counts as leaving the field: opening its
  // context menu or switching to another window keeps the typing as it is.
  const Qt::FocusReason reason = event->reason();
  if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) {
    const int value = Value();
    if (Clamped(value) != value) SetValue(value);
  }
  QLineEdit::focusOutEvent(event);
}

void TCSpinEdit::contextMenuEvent(QContextMenuEvent* event) {
  QMenu* menu = CreateContextMenu();
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(event->globalPos());
}

// The middle button pastes the X selection in a line edit.
void TCSpinEdit::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::MiddleButton) {
    event->accept();
    return;
  }
  QLineEdit::mousePressEvent(event);
}

void TCSpinEdit::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::MiddleButton) {
    event->accept();
    return;
  }
  QLineEdit::mouseReleaseEvent(event);
}

void TCSpinEdit::dragEnterEvent(QDragEnterEvent* event) { event->ignore(); }
void TCSpinEdit::dragMoveEvent(QDragMoveEvent* event) { event->ignore(); }
void TCSpinEdit::dropEvent(QDropEvent* event) { event->ignore(); }

void TCSpinEdit::resizeEvent(QResizeEvent* event) {
  QLineEdit::resizeEvent(event);
  PlaceButtons();
}

void TCSpinEdit::PlaceButtons() {
  const int frame = 1;
  const int inner = height() - 2 * frame;
  const int upHeight = inner / 2;
  const int left = width() - frame - kButtonWidth;
  up_->setGeometry(left, frame, kButtonWidth, upHeight);
  down_->setGeometry(left, frame + upHeight, kButtonWidth, inner - upHeight);
}

}  // namespace mirelda
