#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <QElapsedTimer>
#include <QImage>
#include <QWidget>

#include "playback/PauseMap.h"
#include "playback/PeakMap.h"
#include "playback/PositionGlide.h"
#include "playback/StripSpan.h"
#include "playback/Transport.h"
#include "ui/ErrorGuard.h"

class QTimer;

namespace mirelda {

// The strip under the text that shows the recording around the position:
// its peaks as far as the background decoding has read them (the rest
// hatched as not yet known), the current fragment shaded, the pauses found
// marked along the bottom, and a line at the position that glides while the
// sound plays. A click asks to play from there; Ctrl and the mouse wheel
// zoom. It never takes the keyboard focus from the text.
class WaveformStrip final : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kHeight = 80;
  // The colours the strip draws with.
  static constexpr QRgb kBackground = qRgb(255, 255, 255);
  static constexpr QRgb kWave = qRgb(30, 80, 150);
  static constexpr QRgb kUnknown = qRgb(170, 170, 170);
  static constexpr QRgb kPastEnd = qRgb(225, 225, 225);
  static constexpr QRgb kPause = qRgb(20, 150, 70);
  static constexpr QRgb kFragment = qRgb(255, 190, 0);
  static constexpr QRgb kLine = qRgb(210, 0, 0);

  WaveformStrip(Transport& transport, ErrorGuard& guard, std::int64_t spanMs, QWidget* parent = nullptr);

  // Something may have moved the sound or started a fragment: the player is
  // read again at the next frame.
  void Resync();
  std::int64_t SpanMs() const { return span_.SpanMs(); }
  std::int64_t StartMs() const { return span_.StartMs(); }
  // Brings the strip up to date now rather than at its next frame.
  void Refresh();
  // What a full frame would draw, for measuring it.
  QImage DrawFrame();

 signals:
  // The user clicked at this time of the recording.
  void Clicked(std::int64_t ms);
  // The user zoomed to show this many milliseconds.
  void Zoomed(std::int64_t spanMs);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  // What the background of a frame shows; drawn again only when it changes.
  struct Scene {
    QSize size;
    bool sound = false;
    std::int64_t startMs = 0;
    std::int64_t spanMs = 0;
    std::int64_t lengthMs = 0;
    std::int64_t peaksKnownMs = 0;  // within the stretch shown
    std::int64_t pausesSettledMs = 0;  // within the stretch shown
    std::optional<Transport::Span> fragment;
    bool operator==(const Scene& other) const;
  };

  void Frame();
  // The next frame: when the line reaches its next pixel, or a reading of
  // the player is overdue, or the decoding may have added something.
  void ScheduleFrame(std::int64_t nowUs);
  // When the gliding line reaches its next pixel, on the strip's clock.
  std::int64_t NextPixelAtUs() const;
  void Read(std::int64_t nowUs);
  Scene CurrentScene() const;
  void DrawBackground(QImage& image) const;
  void DrawWave(QPainter& painter) const;
  void DrawPauses(QPainter& painter) const;
  void DrawFragment(QPainter& painter) const;
  int LineX(std::int64_t ms) const;
  QRect LineRect(int x) const;
  std::int64_t NowUs() const { return clock_.nsecsElapsed() / 1000; }

  Transport& transport_;
  ErrorGuard& guard_;
  QTimer* frames_;
  QElapsedTimer clock_;
  StripSpan span_;
  PositionGlide glide_;
  bool readDue_ = true;
  bool sound_ = false;
  std::int64_t lengthMs_ = 0;
  std::optional<Transport::Span> fragment_;
  std::shared_ptr<const PeakMap> peaks_;
  std::shared_ptr<const PauseMap> pauses_;  // only while fragments keep to them
  Scene scene_;
  QImage background_;
  bool backgroundStale_ = true;
  std::int64_t positionMs_ = 0;
  int lineX_ = -1;
  std::int64_t lineMovedAtUs_ = 0;
  int wheelEighths_ = 0;  // a wheel's turn not yet a whole notch
};

}  // namespace mirelda
