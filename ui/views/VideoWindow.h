#pragma once

#include <atomic>
#include <mutex>
#include <optional>

#include <QWidget>

#include "playback/VideoOutput.h"

namespace mirelda {

// The picture of the video file, in a window of its own beside the main
// window, scaled to the window with its shape kept. Frames come from the
// player's threads; the window paints the newest one on the window's own
// thread and drops any it had no time for.
class VideoWindow final : public QWidget, public VideoFrameSink {
  Q_OBJECT

 public:
  explicit VideoWindow(QWidget* mainWindow);

  // Shows the window without taking the keyboard focus from the main
  // window: the user goes on typing while the picture appears. The first
  // time it opens beside the main window, or over the bottom right corner
  // of `textArea` (in the screen's coordinates) where the screen has no room.
  void ShowBeside(const QRect& textArea);

  // VideoFrameSink, from any thread.
  void ShowFrame(VideoFrame frame) override;
  void ShowNoPicture() override;

  // The frame shown now, if any.
  std::optional<VideoFrame> Shown() const;
  // Where the frame is painted inside the window, its shape kept.
  static QRect PictureArea(QSize window, QSize frame);

 signals:
  // The user closed the window.
  void Closed();
  // The window has another size: frames larger than it are better made
  // smaller where they are decoded.
  void Resized();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void RepaintSoon();
  // The accessible description says whether a picture is shown; it changes
  // only when that does, not with every frame.
  void TellWhetherPictureShown();

  mutable std::mutex mutex_;
  std::optional<VideoFrame> newest_;
  // A repaint is queued and will take whatever frame is newest by then.
  std::atomic<bool> repaintQueued_{false};
  bool placed_ = false;
};

// Where a video window of `size` first opens, given the screen's `room`,
// the main window and its text area: beside the main window, on the right
// or else on the left, where the room allows; else inside the bottom right
// corner of the text area, where it covers neither the cycle fields, the
// slider and the buttons nor the start of the text. An empty `room` (no
// screen known) counts as room enough.
QPoint VideoWindowPlace(const QRect& room, const QRect& main, const QSize& size, const QRect& textArea);

}  // namespace mirelda
