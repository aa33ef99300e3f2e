#pragma once

#include <QSlider>

namespace mirelda {

// Horizontal position slider with the notification rules the playback logic
// relies on: a position or maximum set by the program emits Change before
// returning, and only when the position changes; every user step (key, wheel,
// click on the groove and each of its repeats, each mouse move of a drag)
// emits Change exactly once, even when the position stays the same. When
// Change arrives, Position() already holds the new position.
//
// The range is in milliseconds once a sound is open, so tick marks are drawn
// here rather than by the style: one per unit while units are at least a
// pixel apart, merging into a band when they are denser, at a cost that
// depends on the width and not on the range.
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

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void timerEvent(QTimerEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  // Runs one input handler of the base class and reports it as one user step
  // if the base class took any slider action (or `alwaysAStep` is set).
  template <class BaseHandler>
  void AsOneUserStep(BaseHandler&& handler, bool alwaysAStep = false);
  void EmitIfMoved(int before);
  void PaintTicks(QPainter& painter);

  bool actionTaken_ = false;
};

}  // namespace mirelda
