#pragma once

#include <QTimer>

#include "playback/AudioPlayer.h"
#include "playback/PauseAnalysis.h"
#include "playback/Transport.h"
#include "session/PlaybackTick.h"
#include "session/QtTickTimer.h"

namespace mirelda {

// What the program is while it runs, under its windows: the playback logic,
// its tick and the timer that drives it. main makes it before the window;
// the window shows it (it is what the playback logic draws on) and runs the
// tick through its error guard when the timer fires.
class Session final {
 public:
  Session(AudioPlayer& player, PauseAnalysis& pauseAnalysis);
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // The window that draws the playback from now on; null once it goes.
  void Show(TransportView* view) { shown_.view = view; }

  Transport& Playback() { return transport_; }
  QTimer& TickTimer() { return timer_; }
  PlaybackTick& Tick() { return tick_; }

 private:
  // Hands the playback logic's drawing to the window shown. With none
  // nothing is drawn, and no tick runs to read the settings.
  struct ShownView final : TransportView {
    void ShowPlaying(bool playing) override;
    std::int32_t SliderPosition() const override;
    void SetSliderPosition(std::int32_t position) override;
    void SetSliderMax(std::int32_t maximum) override;
    void SetPanel(int index, std::string_view text) override;
    void SetSpeedPanel(std::string_view text) override;
    std::int32_t ReadSetting(Setting setting) override;

    TransportView* view = nullptr;
  };

  ShownView shown_;
  Transport transport_;
  QTimer timer_;
  QtTickTimer tickTimer_{timer_};
  PlaybackTick tick_{transport_, tickTimer_};
};

}  // namespace mirelda
