// Any reads from any pedal model: a pedal goes down and up by turns, only
// pedals the model has move, a read of the wrong length changes nothing,
// the decoder's state is what its events say, and letting go leaves nothing
// held.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <vector>

#include "pedals/PedalModels.h"
#include "pedals/ReportDecoder.h"

namespace {

void Require(bool holds, const char* law) {
  if (holds) return;
  std::fprintf(stderr, "pedal law broken: %s\n", law);
  std::abort();
}

using Held = std::array<bool, mirelda::kPedalPlaces>;

void Follow(const std::vector<mirelda::PedalEvent>& events, const mirelda::PedalModel& model, Held& held) {
  for (const mirelda::PedalEvent& event : events) {
    const std::size_t i = mirelda::IndexOf(event.place);
    Require(i < model.pedalCount, "a pedal the model does not have moved");
    Require(held[i] != event.pressed, "a pedal went down or up twice");
    held[i] = event.pressed;
  }
}

}  // namespace

// The first byte picks the model; then each read is a length byte and that
// many bytes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const mirelda::PedalModel& model = mirelda::kPedalModels[data[0] % mirelda::kPedalModels.size()];
  mirelda::ReportDecoder decoder(model);
  Held held{};
  std::span<const std::uint8_t> rest(data + 1, size - 1);
  while (!rest.empty()) {
    const std::size_t length = std::min<std::size_t>(rest[0], rest.size() - 1);
    const std::span<const std::uint8_t> read = rest.subspan(1, length);
    rest = rest.subspan(1 + length);
    const auto events = decoder.Read(read);
    const bool whole = !read.empty() && (model.reportLength == 0 || read.size() % model.reportLength == 0);
    Require(whole || events.empty(), "a read of the wrong length moved a pedal");
    Follow(events, model, held);
    for (std::size_t i = 0; i < mirelda::kPedalPlaces; ++i) {
      Require(decoder.IsDown(static_cast<mirelda::PedalPlace>(i)) == held[i], "the state differs from the events");
    }
  }
  Follow(decoder.ReleaseAll(), model, held);
  for (const bool down : held) Require(!down, "a pedal stayed down after letting go");
  Require(decoder.ReleaseAll().empty(), "letting go twice moved a pedal");
  return 0;
}
