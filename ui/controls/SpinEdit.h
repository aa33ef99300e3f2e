#pragma once

#include <QWidget>

class QLineEdit;

namespace mirelda {

// Integer spin field. While the user types, the value read is the typed
// integer even outside the range; leaving the field brings it into range.
// Text that is not an integer reads as the minimum and resets the field to it.
class TCSpinEdit : public QWidget {
  Q_OBJECT

 public:
  TCSpinEdit(int minValue, int maxValue, QWidget* parent = nullptr);

  // Reads the value as the playback logic does (may rewrite the text).
  int Value();
  void SetValue(int value);
  int MinValue() const { return min_; }
  int MaxValue() const { return max_; }
  QString Text() const;
  QLineEdit* Editor() const { return editor_; }

 private:
  int min_;
  int max_;
  QLineEdit* editor_;
};

}  // namespace mirelda
