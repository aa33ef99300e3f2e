#include "ui/controls/TrackBar.h"

namespace mirelda {

TrackBar::TrackBar(QWidget* parent) : QSlider(Qt::Horizontal, parent) { setRange(0, 10); }

void TrackBar::SetPosition(int position) {
  const int before = value();
  setValue(position);
  if (value() != before) emit Change();
}

void TrackBar::SetMax(int maximum) {
  const int before = value();
  setMaximum(maximum);
  if (value() != before) emit Change();
}

}  // namespace mirelda
