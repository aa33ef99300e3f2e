/*
 * Shows a row of sunken text labels across a status bar, placed by hand. The labels are plain
 * children, not added with addWidget, so PlacePanels sets their geometry: at construction, on a
 * resize and after the speed text is set. A table gives the widths, and the speed label takes up
 * room only while it has text.
 */
#include "ui/controls/PanelStatusBar.h"

#include <algorithm>

#include <QLabel>

#include "ui/controls/StatusText.h"

namespace mirelda {

namespace {

struct PanelDesign {
  int width;  // the last panel's is its least width
  Qt::Alignment alignment;
  const char* accessibleName;
};

constexpr std::array<PanelDesign, PanelStatusBar::kPanelCount> kPanels{{
    {100, Qt::AlignCenter, QT_TRANSLATE_NOOP("mirelda::PanelStatusBar", "Fragment time")},
    {100, Qt::AlignCenter, QT_TRANSLATE_NOOP("mirelda::PanelStatusBar", "Cycle")},
    {200, Qt::AlignCenter, QT_TRANSLATE_NOOP("mirelda::PanelStatusBar", "Sound position")},
    {500, Qt::AlignLeft | Qt::AlignVCenter, QT_TRANSLATE_NOOP("mirelda::PanelStatusBar", "Sound file")},
}};

constexpr int kSpeedPanelWidth = 100;

QLabel* MakePanel(QWidget* parent, Qt::Alignment alignment, const char* accessibleName) {
  auto* panel = new QLabel(parent);
  panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  panel->setAlignment(alignment);
  // Keeps a "<" in the text from being read as markup.
  panel->setTextFormat(Qt::PlainText);
  // The table holds untranslated literals, marked for extraction under this class's context; they
  // are looked up here.
  panel->setAccessibleName(PanelStatusBar::tr(accessibleName));
  return panel;
}

}  // namespace

PanelStatusBar::PanelStatusBar(QWidget* parent) : QStatusBar(parent) {
  setFixedHeight(kHeight);
  // A grip would sit over the last panel's text; the window's border resizes.
  setSizeGripEnabled(false);
  for (std::size_t i = 0; i < panels_.size(); ++i)
    panels_[i] = MakePanel(this, kPanels[i].alignment, kPanels[i].accessibleName);
  speedPanel_ = MakePanel(this, Qt::AlignCenter, QT_TRANSLATE_NOOP("mirelda::PanelStatusBar", "Playback speed"));
  speedPanel_->hide();
  PlacePanels();
}

void PanelStatusBar::SetPanelText(int index, const QString& text) {
  ShowStatus(*Panel(index), text);
}

void PanelStatusBar::SetSpeedText(const QString& text) {
  ShowStatus(*speedPanel_, text);
  // Must come before PlacePanels, which reads the hidden state to reserve the width.
  speedPanel_->setHidden(text.isEmpty());
  PlacePanels();
}

QString PanelStatusBar::PanelText(int index) const { return Panel(index)->text(); }

void PanelStatusBar::resizeEvent(QResizeEvent* event) {
  QStatusBar::resizeEvent(event);
  PlacePanels();
}

void PanelStatusBar::PlacePanels() {
  // isHidden, not isVisible, which is also false while the window itself is not shown.
  const int rightEdge = width() - (speedPanel_->isHidden() ? 0 : kSpeedPanelWidth);
  int left = 0;
  for (std::size_t i = 0; i < panels_.size(); ++i) {
    const bool last = i + 1 == panels_.size();
    // At width 1200 with the speed panel shown, the last panel gets 1100 - 400 = 700; at width 700
    // it keeps 500 and runs past the edge.
    const int panelWidth = last ? std::max(kPanels[i].width, rightEdge - left) : kPanels[i].width;
    panels_[i]->setGeometry(left, 0, panelWidth, height());
    left += panelWidth;
  }
  // In a window too narrow for all of them the file panel is clipped, and
  // the speed panel stays in sight over its end.
  speedPanel_->setGeometry(std::min(left, width() - kSpeedPanelWidth), 0, kSpeedPanelWidth, height());
  speedPanel_->raise();
}

}  // namespace mirelda
