#include "ui/controls/TrackBar.h"

#include <algorithm>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QWheelEvent>

namespace mirelda {

namespace {

constexpr int kRangeBeforeAnySound = 10;
constexpr int kTickLength = 4;

}  // namespace

TrackBar::TrackBar(QWidget* parent) : QSlider(Qt::Horizontal, parent) {
  setRange(0, kRangeBeforeAnySound);
  // The style lays out room for ticks below; PaintTicks draws them.
  setTickPosition(QSlider::TicksBelow);
  setTickInterval(1);
  // QAbstractSlider reports an action after moving sliderPosition but before
  // it updates value(); the handlers below wait for the base class to finish
  // so that Position() is already the new one when Change goes out.
  connect(this, &QAbstractSlider::actionTriggered, this, [this](int action) {
    if (action != QAbstractSlider::SliderNoAction) actionTaken_ = true;
  });
}

void TrackBar::SetPosition(int position) {
  const int before = value();
  setValue(position);
  EmitIfMoved(before);
}

void TrackBar::SetMax(int maximum) {
  const int before = value();
  // QAbstractSlider would lower the minimum to meet a negative maximum; the
  // slider's range always starts at 0.
  setMaximum(std::max(0, maximum));
  EmitIfMoved(before);
}

void TrackBar::EmitIfMoved(int before) {
  if (value() != before) emit Change();
}

template <class BaseHandler>
void TrackBar::AsOneUserStep(BaseHandler&& handler, bool alwaysAStep) {
  const bool outerTaken = actionTaken_;
  actionTaken_ = false;
  handler();
  const bool step = actionTaken_ || alwaysAStep;
  actionTaken_ = outerTaken;
  if (step) emit Change();
}

void TrackBar::keyPressEvent(QKeyEvent* event) {
  AsOneUserStep([&] { QSlider::keyPressEvent(event); });
}

void TrackBar::wheelEvent(QWheelEvent* event) {
  AsOneUserStep([&] { QSlider::wheelEvent(event); });
}

void TrackBar::mousePressEvent(QMouseEvent* event) {
  // A jump to the pointer may be reported as two actions; it is one step.
  AsOneUserStep([&] { QSlider::mousePressEvent(event); });
}

void TrackBar::mouseMoveEvent(QMouseEvent* event) {
  // QAbstractSlider stays silent when a drag move lands on the same
  // position, but each move of a drag is a step of its own.
  const bool dragging = isSliderDown();
  AsOneUserStep([&] { QSlider::mouseMoveEvent(event); }, dragging);
}

void TrackBar::timerEvent(QTimerEvent* event) {
  // The repeat of a click held on the groove.
  AsOneUserStep([&] { QSlider::timerEvent(event); });
}

void TrackBar::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  QStyleOptionSlider option;
  initStyleOption(&option);
  // Everything but the ticks: the style would draw one line per unit.
  option.subControls = QStyle::SC_SliderGroove | QStyle::SC_SliderHandle;
  if (isSliderDown()) {
    option.activeSubControls = QStyle::SC_SliderHandle;
    option.state |= QStyle::State_Sunken;
  }
  style()->drawComplexControl(QStyle::CC_Slider, &option, &painter, this);
  PaintTicks(painter);
}

void TrackBar::PaintTicks(QPainter& painter) {
  QStyleOptionSlider option;
  initStyleOption(&option);
  const QRect handle = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
  const int handleLength = handle.width();
  const int span = width() - handleLength;
  if (span <= 0) return;
  const int first = handleLength / 2;
  const int top = handle.bottom() + 2;
  const int bottom = qMin(height() - 1, top + kTickLength - 1);
  if (bottom < top) return;

  painter.setPen(palette().color(QPalette::WindowText));
  const qint64 units = qint64(maximum()) - minimum();
  if (units * 2 > span) {
    // Closer than every other pixel: the ticks merge into a band, drawn in
    // a quieter shade than single ticks so it does not weigh on the window.
    painter.fillRect(QRect(QPoint(first, top), QPoint(first + span, bottom)), palette().color(QPalette::Mid));
    return;
  }
  for (qint64 unit = 0; unit <= units; ++unit) {
    const int x = first + QStyle::sliderPositionFromValue(minimum(), maximum(), minimum() + int(unit), span);
    painter.drawLine(x, top, x, bottom);
  }
}

}  // namespace mirelda
