/*
 * Turns raw report bytes into events by comparing each pedal's bit with down_, which Read and
 * ReleaseAll both update, so an event is given only on a change.
 */
#include "pedals/ReportDecoder.h"

namespace mirelda {

std::vector<PedalEvent> ReportDecoder::Read(std::span<const std::uint8_t> bytes) {
  std::vector<PedalEvent> events;
  // A reportLength of 0 takes the whole read as one report. The empty test below must come before
  // the modulo, since length is then 0 too for an empty read.
  const std::size_t length = model_.reportLength == 0 ? bytes.size() : model_.reportLength;
  if (bytes.empty() || bytes.size() % length != 0) return events;
  for (std::size_t at = 0; at < bytes.size(); at += length) TakeReport(bytes.subspan(at, length), events);
  return events;
}

std::vector<PedalEvent> ReportDecoder::ReleaseAll() {
  std::vector<PedalEvent> events;
  for (std::size_t i = 0; i < model_.pedalCount; ++i) {
    if (down_.at(i)) events.push_back({static_cast<PedalPlace>(i), false});
  }
  down_ = {};
  return events;
}

void ReportDecoder::TakeReport(std::span<const std::uint8_t> report, std::vector<PedalEvent>& events) {
  for (std::size_t i = 0; i < model_.pedalCount; ++i) {
    const PedalBit& bit = model_.pedals.at(i);
    // A report too short to hold this pedal's byte says nothing of it.
    if (bit.byte >= report.size()) continue;
    const bool down = (report[bit.byte] & bit.mask) != 0;
    if (down == down_.at(i)) continue;
    down_.at(i) = down;
    events.push_back({static_cast<PedalPlace>(i), down});
  }
}

}  // namespace mirelda
