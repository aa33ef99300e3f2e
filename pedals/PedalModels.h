#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace mirelda {

// Where the pedals sit, left to right; a pedal's choice of command belongs
// to its place, whichever pedal device it is on.
enum class PedalPlace { Left, Middle, Right, Fourth };
inline constexpr std::size_t kPedalPlaces = 4;

constexpr std::size_t IndexOf(PedalPlace place) { return static_cast<std::size_t>(place); }

// The pedal is down while this bit of this byte of a report is set.
struct PedalBit {
  std::size_t byte;
  std::uint8_t mask;
};

// A pedal device read through hidraw: every report is the whole state of
// its pedals.
struct PedalModel {
  std::uint16_t vendor;
  std::uint16_t product;
  std::string_view name;
  // Bytes in one report; 0 for a device whose report length is not known,
  // where each read is taken as one report.
  std::size_t reportLength;
  std::size_t pedalCount;
  // Left, middle, right, fourth; only the first pedalCount count.
  std::array<PedalBit, kPedalPlaces> pedals;
  // Tried on the device, or on a recording of one; the others follow
  // published descriptions only.
  bool confirmed;
};

// The pedals read directly. Every one of them is named by the udev rule
// that lets the user at the desktop read it, and nothing else is opened.
inline constexpr std::array kPedalModels{
    PedalModel{0x05f3, 0x00ff, "VEC Infinity USB pedal", 2, 3, {{{0, 0x01}, {0, 0x02}, {0, 0x04}, {}}}, true},
    PedalModel{0x0911, 0x1844, "Philips ACC2310/2320 foot control", 0, 4,
               {{{0, 0x01}, {0, 0x02}, {0, 0x04}, {0, 0x08}}}, false},
    PedalModel{0x0911, 0x091a, "Philips ACC2330 foot control", 0, 4, {{{0, 0x01}, {0, 0x02}, {0, 0x04}, {0, 0x08}}},
               false},
    PedalModel{0x15d8, 0x0024, "Grundig Digta Foot Control 540", 0, 3, {{{0, 0x01}, {0, 0x02}, {0, 0x04}, {}}},
               false},
};

// The model with these USB ids; none for any other device, which is left
// unopened.
const PedalModel* FindPedalModel(std::uint16_t vendor, std::uint16_t product);

}  // namespace mirelda
