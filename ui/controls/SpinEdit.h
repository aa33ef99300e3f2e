#pragma once

#include <QLineEdit>

class QMenu;
class QToolButton;

namespace mirelda {

// Integer spin field: a line edit with two small stacked step buttons inside
// its right edge, so the field itself takes the focus and carries the
// accessible name and value.
//
// While the user types, the value read is the typed integer even outside the
// range; leaving the field brings it into range. Text that is not an integer
// (empty, "-", spaces, too large for 32 bits) reads as the minimum and resets
// the field to it. The Up and Down keys and the buttons step by 1, stopping
// at the ends; a held button repeats after 400 ms, then every 100 ms. Nothing
// can be pasted or cut into or out of the field by any route.
class TCSpinEdit : public QLineEdit {
  Q_OBJECT

 public:
  static constexpr int kRepeatDelayMs = 400;
  static constexpr int kRepeatIntervalMs = 100;

  TCSpinEdit(int minValue, int maxValue, QWidget* parent = nullptr);

  // Reads the value as the playback logic does (may rewrite the text).
  int Value();
  // Shows `value`, brought into the range.
  void SetValue(int value);
  int MinValue() const { return min_; }
  int MaxValue() const { return max_; }
  QString Text() const { return text(); }

  // Steps by `delta` from the value read, brought into range first.
  void Step(int delta);
  QToolButton* UpButton() const { return up_; }
  QToolButton* DownButton() const { return down_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // The line edit's usual menu without Cut and Paste.
  QMenu* CreateContextMenu();
  QToolButton* MakeStepButton(Qt::ArrowType arrow, const QString& name, int delta);
  int Clamped(int value) const;
  void PlaceButtons();

  int min_;
  int max_;
  QToolButton* up_;
  QToolButton* down_;
};

}  // namespace mirelda
