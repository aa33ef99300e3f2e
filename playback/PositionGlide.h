#pragma once

#include <cstdint>

namespace mirelda {

// Where the sound is between two readings of the player: asking the player
// at every frame of a moving line would cost more than the line, and
// between readings the sound moves on at its speed until it stops.
class PositionGlide {
 public:
  struct Reading {
    std::int64_t positionMs = 0;
    bool moving = false;
    int speedPercent = 100;
    // Where the sound falls silent if nothing moves it first.
    std::int64_t stopsAtMs = 0;
  };

  void Take(const Reading& reading, std::int64_t nowUs);
  std::int64_t PositionAt(std::int64_t nowUs) const;
  bool Moving() const { return reading_.moving; }
  int SpeedPercent() const { return reading_.speedPercent; }
  std::int64_t StopsAtMs() const { return reading_.stopsAtMs; }
  std::int64_t ReadAtUs() const { return readAtUs_; }

 private:
  Reading reading_;
  std::int64_t readAtUs_ = 0;
};

}  // namespace mirelda
