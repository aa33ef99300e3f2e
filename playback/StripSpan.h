#pragma once

#include <cstdint>

namespace mirelda {

// The stretch of the recording that the waveform strip shows, and where a
// time falls in the strip and back. The stretch stays put while the
// position moves through it, so the eye can follow the line; when the
// position leaves it, the stretch moves on with the position a quarter in.
class StripSpan {
 public:
  static constexpr std::int64_t kShortestMs = 5'000;
  static constexpr std::int64_t kLongestMs = 300'000;
  static constexpr std::int64_t kDefaultMs = 30'000;

  explicit StripSpan(std::int64_t spanMs = kDefaultMs);

  std::int64_t StartMs() const { return startMs_; }
  std::int64_t SpanMs() const { return spanMs_; }
  std::int64_t EndMs() const { return startMs_ + spanMs_; }

  // Moves the stretch on when the position is outside it or in its last
  // twentieth.
  void Follow(std::int64_t positionMs);
  // Steps the length shown by `notches` of the zoom's levels (positive:
  // closer, so shorter), keeping `anchorMs` at its place in the strip.
  void Zoom(int notches, std::int64_t anchorMs);

  // The x of a time in a strip `width` pixels wide, and the time at an x.
  double XOf(std::int64_t ms, int width) const;
  std::int64_t TimeAt(double x, int width) const;

 private:
  std::int64_t startMs_ = 0;
  std::int64_t spanMs_;
};

}  // namespace mirelda
