#pragma once

#include <array>

#include <QStatusBar>

class QLabel;

namespace mirelda {

// Status bar of four fixed panels: 100, 100 and 200 wide, centred, then one
// left-aligned panel at least 500 wide that always reaches the right edge,
// or, while the speed panel is shown, that panel's left edge.
// The panels are placed by hand rather than by the status bar's layout, so
// a narrow window clips the last panel instead of being held wide by it.
class PanelStatusBar : public QStatusBar {
  Q_OBJECT

 public:
  static constexpr int kPanelCount = 4;
  static constexpr int kHeight = 26;

  explicit PanelStatusBar(QWidget* parent = nullptr);

  void SetPanelText(int index, const QString& text);
  QString PanelText(int index) const;
  QLabel* Panel(int index) const { return panels_.at(static_cast<std::size_t>(index)); }
  // The fifth panel, at the right end: shown with this text, hidden when the
  // text is empty.
  void SetSpeedText(const QString& text);
  QLabel* SpeedPanel() const { return speedPanel_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void PlacePanels();

  std::array<QLabel*, kPanelCount> panels_{};
  QLabel* speedPanel_ = nullptr;
};

}  // namespace mirelda
