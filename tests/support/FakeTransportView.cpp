/*
 * Keeps the window's slider, panels and settings in memory. Program changes to the slider go
 * through MoveSliderTo, which notifies only on a real move, while UserStep notifies regardless;
 * the handler runs inside the call that caused it.
 */
#include "tests/support/FakeTransportView.h"

#include <algorithm>
#include <charconv>

namespace mirelda::testing {
namespace {

std::int32_t Minimum(Setting setting) {
  return setting == Setting::Play || setting == Setting::Cycles ? 1 : 0;
}

}  // namespace

// The defaults the window starts with.
FakeTransportView::FakeTransportView()
    : settings_{{Setting::Play, "5"}, {Setting::Cycles, "1"}, {Setting::ShiftBack, "1"}, {Setting::Pause, "2"}} {}

void FakeTransportView::UserStep(std::int32_t newPosition) {
  sliderPosition_ = std::clamp(newPosition, 0, sliderMax_);
  Notify();
}

void FakeTransportView::SetSliderPosition(std::int32_t position) {
  MoveSliderTo(std::clamp(position, 0, sliderMax_));
}

void FakeTransportView::SetSliderMax(std::int32_t maximum) {
  sliderMax_ = std::max(maximum, 0);
  // With the slider at 8, a new maximum of 5 moves it to 5 and notifies; raising the maximum moves
  // nothing.
  MoveSliderTo(std::min(sliderPosition_, sliderMax_));
}

void FakeTransportView::MoveSliderTo(std::int32_t position) {
  if (position == sliderPosition_) return;
  // Stored before notifying, so the handler reads the new position.
  sliderPosition_ = position;
  Notify();
}

void FakeTransportView::Notify() {
  ++sliderNotifications_;
  if (onSliderChange_) onSliderChange_();
}

void FakeTransportView::SetPanel(int index, std::string_view text) {
  panels_.at(static_cast<std::size_t>(index)) = text;
}

// Like the spin field: the typed integer whatever its range; anything else
// reads as the minimum and puts the minimum into the field.
std::int32_t FakeTransportView::ReadSetting(Setting setting) {
  std::string& text = settings_.at(setting);
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be consumed: "-3" is returned as it is, while "12x" or an empty field
  // falls through to the minimum.
  if (error == std::errc{} && end == text.data() + text.size() && !text.empty()) return value;
  value = Minimum(setting);
  text = std::to_string(value);
  return value;
}

}  // namespace mirelda::testing
