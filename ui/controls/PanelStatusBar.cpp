#include "ui/controls/PanelStatusBar.h"

#include <QLabel>

namespace mirelda {

PanelStatusBar::PanelStatusBar(QWidget* parent) : QStatusBar(parent) {
  for (auto& panel : panels_) panel = new QLabel(this);
}

void PanelStatusBar::SetPanelText(int index, const QString& text) { panels_.at(index)->setText(text); }
QString PanelStatusBar::PanelText(int index) const { return panels_.at(index)->text(); }

}  // namespace mirelda
