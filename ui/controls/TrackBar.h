#pragma once

#include <QSlider>

namespace mirelda {

// Horizontal position slider with the notification rules the playback logic
// relies on: a position or maximum set by the program emits Change before
// returning, and only when the position changes; every user step (key, wheel,
// click on the groove, each move of a drag) emits Change once, even when the
// position stays the same.
class TrackBar : public QSlider {
  Q_OBJECT

 public:
  explicit TrackBar(QWidget* parent = nullptr);

  int Position() const { return value(); }
  void SetPosition(int position);
  int Max() const { return maximum(); }
  void SetMax(int maximum);

 signals:
  void Change();
};

}  // namespace mirelda
