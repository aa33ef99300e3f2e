#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

namespace mirelda {

// The lowest and the highest sample of one step of the recording, on a
// square-root scale from -127 to 127, so that quiet speech still shows
// beside loud speech in a byte.
struct Peak {
  std::int8_t low = 0;
  std::int8_t high = 0;
  bool operator==(const Peak&) const = default;
};

// One column of a drawing: the peak of the steps it covers, or nothing known
// there yet.
struct PeakColumn {
  bool known = false;
  Peak peak;
  bool operator==(const PeakColumn&) const = default;
};

// The peaks of one recording in steps of 10 ms, filled from the start as the
// decoding goes on, and read by the window while it is filled. Nothing is
// known beyond the last step, until the whole recording is in. Three hours
// take about 2 MiB: the steps are kept in blocks of a fixed size, so the map
// never holds twice what it needs while it grows.
class PeakMap {
 public:
  static constexpr std::int64_t kStepMs = 10;

  // Adds steps that follow those added before.
  void Add(std::span<const Peak> steps);
  // The whole recording is in: past its last step there is no sound.
  void Finish();

  // How far the peaks are known, in milliseconds; past any time once the
  // whole recording is in.
  std::int64_t KnownMs() const;
  // For each column of `out`, `msPerColumn` wide from `fromMs` on: the
  // lowest and highest of the steps it covers. A column that reaches past
  // what is known is unknown; past the end of a finished recording it is
  // known and silent.
  void Columns(double fromMs, double msPerColumn, std::span<PeakColumn> out) const;

  // Memory held for the steps.
  std::size_t Bytes() const;

 private:
  static constexpr std::size_t kBlockSteps = std::size_t{1} << 15;
  using Block = std::array<Peak, kBlockSteps>;

  Peak StepAt(std::size_t step) const { return (*blocks_[step / kBlockSteps])[step % kBlockSteps]; }
  Peak Over(std::size_t from, std::size_t to) const;

  mutable std::mutex mutex_;
  std::vector<std::unique_ptr<Block>> blocks_;
  std::size_t steps_ = 0;
  bool finished_ = false;
};

}  // namespace mirelda
