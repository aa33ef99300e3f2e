#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "pedals/PedalModels.h"

namespace mirelda {

struct PedalEvent {
  PedalPlace place;
  bool pressed;

  bool operator==(const PedalEvent&) const = default;
};

// Turns a pedal device's reports into presses and releases. A report tells
// which pedals are down, so the change from the report before is what
// happened; a pedal held down gives one press, however many reports repeat it.
class ReportDecoder {
 public:
  explicit ReportDecoder(const PedalModel& model) : model_(model) {}

  // The bytes of one read. Several whole reports in one read are taken in
  // turn; a read that is not whole reports of the model's length is some
  // other report of the device, and is ignored.
  std::vector<PedalEvent> Read(std::span<const std::uint8_t> bytes);
  // The device is gone or unreadable: every pedal still down is let go, so
  // that nothing stays held.
  std::vector<PedalEvent> ReleaseAll();

  bool IsDown(PedalPlace place) const { return down_.at(IndexOf(place)); }

 private:
  void TakeReport(std::span<const std::uint8_t> report, std::vector<PedalEvent>& events);

  const PedalModel& model_;
  std::array<bool, kPedalPlaces> down_{};
};

}  // namespace mirelda
