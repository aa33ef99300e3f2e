#pragma once

#include "playback/Transport.h"
#include "session/TickTimer.h"

namespace mirelda {

// The tick that drives the fragment cycle, kept in time with what the
// playback logic asks: a second of the recording while it plays (longer or
// shorter at another speed), a second of wall time while it pauses. At
// normal speed the wait is always a second and the timer is never touched.
class PlaybackTick {
 public:
  PlaybackTick(Transport& transport, TickTimer& timer) : transport_(transport), timer_(timer) {}

  // The timer's event: the cycle's next step.
  void Tick();
  // After the tick and after every command: a command that starts or stops
  // the sound starts the wait afresh; otherwise the next wait is the one the
  // logic asks for.
  void Follow();
  // What is left of the wait under way is rescaled too, so that the second
  // of the recording under way is neither cut short nor stretched; the tick
  // puts the interval right again.
  void ChangeSpeed(int percent);

 private:
  Transport& transport_;
  TickTimer& timer_;
  // The wait under way was rescaled to a new speed.
  bool rescaled_ = false;
};

}  // namespace mirelda
