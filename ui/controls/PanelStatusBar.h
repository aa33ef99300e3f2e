#pragma once

#include <array>

#include <QStatusBar>

class QLabel;

namespace mirelda {

// Status bar of four fixed panels: 100, 100 and 200 wide, centred, then one
// left-aligned panel at least 500 wide that always reaches the right edge.
class PanelStatusBar : public QStatusBar {
  Q_OBJECT

 public:
  static constexpr int kPanelCount = 4;

  explicit PanelStatusBar(QWidget* parent = nullptr);

  void SetPanelText(int index, const QString& text);
  QString PanelText(int index) const;
  QLabel* Panel(int index) const { return panels_.at(index); }

 private:
  std::array<QLabel*, kPanelCount> panels_{};
};

}  // namespace mirelda
