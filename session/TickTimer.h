#pragma once

namespace mirelda {

// The timer under the playback tick, as the tick's rule sees it: the real
// one is a precise QTimer, a test's one is moved by hand.
class TickTimer {
 public:
  virtual ~TickTimer() = default;

  virtual bool IsActive() const = 0;
  virtual int Interval() const = 0;
  // What is left of the wait under way.
  virtual int Remaining() const = 0;
  // From the next wait on; the one under way ends as it was.
  virtual void SetInterval(int ms) = 0;
  // A fresh wait of `ms` from now, and waits of `ms` after it.
  virtual void Restart(int ms) = 0;
};

}  // namespace mirelda
