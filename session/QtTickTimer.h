#pragma once

#include <QTimer>

#include "session/TickTimer.h"

namespace mirelda {

// The program's tick timer: a QTimer, precise, so that a fragment's seconds
// do not drift.
class QtTickTimer final : public TickTimer {
 public:
  explicit QtTickTimer(QTimer& timer) : timer_(timer) { timer_.setTimerType(Qt::PreciseTimer); }

  bool IsActive() const override { return timer_.isActive(); }
  int Interval() const override { return timer_.interval(); }
  int Remaining() const override { return timer_.remainingTime(); }
  void SetInterval(int ms) override { timer_.setInterval(ms); }
  void Restart(int ms) override { timer_.start(ms); }

 private:
  QTimer& timer_;
};

}  // namespace mirelda
