#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "playback/TransportView.h"

namespace mirelda::testing {

// The window as the playback logic sees it, keeping whatever was written.
// The slider notifies like the real one: a program change only when the
// position actually moves, a user step always.
class FakeTransportView : public TransportView {
 public:
  FakeTransportView();

  // Called on every slider change notification.
  void OnSliderChange(std::function<void()> handler) { onSliderChange_ = std::move(handler); }
  // One scroll step by the user to newPosition (clamped into the range).
  void UserStep(std::int32_t newPosition);
  std::int32_t SliderMax() const { return sliderMax_; }
  int SliderNotifications() const { return sliderNotifications_; }

  const std::string& Panel(int index) const { return panels_.at(static_cast<std::size_t>(index)); }
  // The spin field's text as typed, not necessarily an integer.
  void SetSetting(Setting setting, std::string text) { settings_[setting] = std::move(text); }
  const std::string& SettingText(Setting setting) const { return settings_.at(setting); }

  // The Play/Stop button's caption as last drawn.
  std::string PlayCaption() const { return caption_; }
  void ShowPlaying(bool playing) override { caption_ = PlayStopCaption(playing); }
  std::int32_t SliderPosition() const override { return sliderPosition_; }
  void SetSliderPosition(std::int32_t position) override;
  void SetSliderMax(std::int32_t maximum) override;
  void SetPanel(int index, std::string_view text) override;
  std::int32_t ReadSetting(Setting setting) override;
  void SetSpeedPanel(std::string_view text) override { speedPanel_ = text; }
  const std::string& SpeedPanel() const { return speedPanel_; }

 private:
  void MoveSliderTo(std::int32_t position);
  void Notify();

  std::string caption_{kCaptionPlay};
  std::int32_t sliderPosition_ = 0;
  std::int32_t sliderMax_ = 10;
  std::array<std::string, 4> panels_;
  std::string speedPanel_;
  std::map<Setting, std::string> settings_;
  std::function<void()> onSliderChange_;
  int sliderNotifications_ = 0;
};

}  // namespace mirelda::testing
