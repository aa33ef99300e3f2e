#include "ui/views/VideoWindow.h"

#include <cstdlib>

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>

namespace mirelda {
namespace {

constexpr QSize kFirstSize{480, 270};
constexpr int kGap = 8;
constexpr int kNearEnough = 2;  // pixels

QImage ImageOf(const VideoFrame& frame) {
  // Blue, green, red, unused in memory is Qt's 0xffRRGGBB on a little-endian
  // machine; the image borrows the bytes for as long as the painting lasts.
  return QImage(frame.bytes.get(), frame.width, frame.height, frame.stride, QImage::Format_RGB32);
}

// A plain widget reaches a screen reader as a nameless "filler": this one is
// a window, named by its title like every other.
QAccessibleInterface* VideoWindowAccessible(const QString& className, QObject* object) {
  if (className != QLatin1String(VideoWindow::staticMetaObject.className()) || !object->isWidgetType()) return nullptr;
  return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
}

QString NoPicture() { return QCoreApplication::translate("VideoWindow", "No picture"); }
QString Picture() { return QCoreApplication::translate("VideoWindow", "Showing the picture"); }

}  // namespace

VideoWindow::VideoWindow(QWidget* mainWindow) : QWidget(mainWindow, Qt::Window) {
  setWindowTitle(tr("Video"));
  static const bool accessibleAsWindow = (QAccessible::installFactory(VideoWindowAccessible), true);
  (void)accessibleAsWindow;
  setAccessibleName(tr("Video"));
  // What a sighted user sees at a glance: a picture or a black window.
  setAccessibleDescription(NoPicture());
  setAttribute(Qt::WA_ShowWithoutActivating);
  setWindowFlag(Qt::WindowDoesNotAcceptFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMinimumSize(160, 90);
  resize(kFirstSize);
}

QPoint VideoWindowPlace(const QRect& room, const QRect& main, const QSize& size, const QRect& textArea) {
  const QPoint right(main.right() + kGap, main.top());
  const QPoint left(main.left() - kGap - size.width(), main.top());
  if (room.isEmpty() || room.contains(QRect(right, size))) return right;
  if (room.contains(QRect(left, size))) return left;
  return textArea.bottomRight() - QPoint(size.width() + kGap, size.height() + kGap);
}

void VideoWindow::ShowBeside(const QRect& textArea) {
  if (!placed_ && parentWidget() != nullptr) {
    placed_ = true;
    const QWidget* main = parentWidget()->window();
    const QRect room = main->screen() ? main->screen()->availableGeometry() : QRect();
    move(VideoWindowPlace(room, main->frameGeometry(), frameGeometry().size(), textArea));
  }
  show();
}

void VideoWindow::ShowFrame(VideoFrame frame) {
  {
    const std::lock_guard lock(mutex_);
    newest_ = std::move(frame);
  }
  RepaintSoon();
}

void VideoWindow::ShowNoPicture() {
  {
    const std::lock_guard lock(mutex_);
    newest_.reset();
  }
  RepaintSoon();
}

std::optional<VideoFrame> VideoWindow::Shown() const {
  const std::lock_guard lock(mutex_);
  return newest_;
}

// A frame that comes while the last repaint is still queued needs none of
// its own: that repaint paints the newest frame.
void VideoWindow::RepaintSoon() {
  if (repaintQueued_.exchange(true)) return;
  QMetaObject::invokeMethod(
      this,
      [this] {
        repaintQueued_ = false;
        update();
        TellWhetherPictureShown();
      },
      Qt::QueuedConnection);
}

void VideoWindow::TellWhetherPictureShown() {
  const std::optional<VideoFrame> frame = Shown();
  const QString status = frame && frame->bytes ? Picture() : NoPicture();
  if (accessibleDescription() != status) setAccessibleDescription(status);
}

QRect VideoWindow::PictureArea(QSize window, QSize frame) {
  if (frame.isEmpty() || window.isEmpty()) return {};
  const QSize scaled = frame.scaled(window, Qt::KeepAspectRatio);
  return {QPoint((window.width() - scaled.width()) / 2, (window.height() - scaled.height()) / 2), scaled};
}

void VideoWindow::paintEvent(QPaintEvent*) {
  const std::optional<VideoFrame> frame = Shown();
  QPainter painter(this);
  if (!frame || !frame->bytes) {
    painter.fillRect(rect(), Qt::black);
    return;
  }
  // Frames come in the screen's own pixels, made to fit the window.
  QImage image = ImageOf(*frame);
  image.setDevicePixelRatio(devicePixelRatioF());
  const QSize frameSize = image.deviceIndependentSize().toSize();
  const QRect area = PictureArea(size(), frameSize);
  // Only the bars beside the picture are filled: the picture covers the rest.
  const QRegion bars = QRegion(rect()).subtracted(area);
  for (const QRect& bar : bars) painter.fillRect(bar, Qt::black);
  // A frame made to fit the window, give or take the rounding of its size,
  // is drawn as it is: scaling it by a pixel would cost as much as scaling
  // a whole film and blur it.
  const QSize spare = area.size() - frameSize;
  if (std::abs(spare.width()) <= kNearEnough && std::abs(spare.height()) <= kNearEnough) {
    painter.fillRect(area, Qt::black);
    painter.drawImage(area.center() - QPoint(frameSize.width() / 2, frameSize.height() / 2), image);
    return;
  }
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(area, image);
}

// Some window systems hand the focus to every window that appears, hints or
// not; the keyboard belongs to the text, so it goes straight back.
void VideoWindow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow() && parentWidget() != nullptr)
    parentWidget()->window()->activateWindow();
}

void VideoWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  emit Resized();
}

void VideoWindow::closeEvent(QCloseEvent* event) {
  QWidget::closeEvent(event);
  if (event->isAccepted()) emit Closed();
}

}  // namespace mirelda
