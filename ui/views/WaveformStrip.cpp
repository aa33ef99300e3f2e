#include "ui/views/WaveformStrip.h"

#include <algorithm>
#include <cmath>

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QWheelEvent>

namespace mirelda {
namespace {

// While the sound moves, a frame comes when the line reaches its next
// pixel, at most one a screen refresh; one that would change nothing costs
// the program's time for nothing. At rest the strip looks a few times a
// second for what the decoding has added, and not at all once it has it all.
constexpr int kFastestFrameMs = 16;
constexpr std::int64_t kFastestFrameUs = kFastestFrameMs * 1000;
constexpr int kRestingFrameMs = 200;
// How often the player is asked where the sound is while it plays; between
// readings the line glides on at the sound's speed. A reading waits for the
// line's next frame, and wakes the strip by itself only when the line moves
// too slowly to bring one within another interval.
constexpr std::int64_t kReadEveryUs = 250'000;
constexpr std::int64_t kReadingOverdueUs = 2 * kReadEveryUs;
constexpr int kLineWidth = 2;
constexpr int kPauseBarHeight = 5;
constexpr int kWheelNotch = 120;

QColor Translucent(QRgb rgb, int alpha) {
  QColor colour(rgb);
  colour.setAlpha(alpha);
  return colour;
}

}  // namespace

bool WaveformStrip::Scene::operator==(const Scene& other) const {
  const auto sameFragment = [](const std::optional<Transport::Span>& a, const std::optional<Transport::Span>& b) {
    return a.has_value() == b.has_value() && (!a || (a->beginMs == b->beginMs && a->endMs == b->endMs));
  };
  return size == other.size && sound == other.sound && startMs == other.startMs && spanMs == other.spanMs &&
         lengthMs == other.lengthMs && peaksKnownMs == other.peaksKnownMs &&
         pausesSettledMs == other.pausesSettledMs && sameFragment(fragment, other.fragment);
}

WaveformStrip::WaveformStrip(Transport& transport, ErrorGuard& guard, std::int64_t spanMs, QWidget* parent)
    : QWidget(parent), transport_(transport), guard_(guard), frames_(new QTimer(this)), span_(spanMs) {
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAccessibleName(tr("Waveform"));
  setAccessibleDescription(
      tr("The recording around the position; click to play a fragment from there, Ctrl and the mouse wheel to zoom"));
  setCursor(Qt::PointingHandCursor);
  clock_.start();
  frames_->setSingleShot(true);
  // A coarse timer may come a little early, find the line still on its
  // pixel and leave the step to the frame after: a wasted wake-up and a jolt.
  frames_->setTimerType(Qt::PreciseTimer);
  connect(frames_, &QTimer::timeout, this, [this] { guard_.Run([this] { Frame(); }); });
}

void WaveformStrip::Resync() {
  readDue_ = true;
  if (isVisible() && (!frames_->isActive() || frames_->remainingTime() > kFastestFrameMs))
    frames_->start(kFastestFrameMs);
}

void WaveformStrip::Refresh() {
  Resync();
  Frame();
}

void WaveformStrip::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  readDue_ = true;
  frames_->start(kFastestFrameMs);
}

void WaveformStrip::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  frames_->stop();
}

void WaveformStrip::Frame() {
  const std::int64_t now = NowUs();
  if (readDue_ || (glide_.Moving() && now - glide_.ReadAtUs() >= kReadEveryUs)) Read(now);
  positionMs_ = glide_.PositionAt(now);
  span_.Follow(positionMs_);
  const Scene scene = CurrentScene();
  const int x = LineX(positionMs_);
  if (!(scene == scene_)) {
    scene_ = scene;
    backgroundStale_ = true;
    update();
  } else if (x != lineX_) {
    // Painted now rather than posted: a posted update costs one more turn
    // of the event loop at every frame.
    repaint(QRegion(LineRect(lineX_)) + LineRect(x));
  }
  if (x != lineX_) lineMovedAtUs_ = now;
  lineX_ = x;
  ScheduleFrame(now);
}

void WaveformStrip::ScheduleFrame(std::int64_t nowUs) {
  if (!isVisible()) return;
  if (glide_.Moving() && positionMs_ < glide_.StopsAtMs()) {
    const std::int64_t dueUs = std::min(std::max(NextPixelAtUs(), lineMovedAtUs_ + kFastestFrameUs),
                                        glide_.ReadAtUs() + kReadingOverdueUs);
    frames_->start(static_cast<int>(std::max<std::int64_t>(1, (dueUs - nowUs + 999) / 1000)));
  } else if (sound_ && (!peaks_ || peaks_->KnownMs() != kWholeRecording)) {
    frames_->start(kRestingFrameMs);
  } else if (glide_.Moving()) {
    frames_->start(static_cast<int>(kReadEveryUs / 1000));
  }
}

// The first whole millisecond of the line's next pixel, and when the glide
// gets there: a frame any sooner would find the line where it was.
std::int64_t WaveformStrip::NextPixelAtUs() const {
  const double spanMs = static_cast<double>(span_.SpanMs());
  const auto nextPixelMs =
      span_.StartMs() + static_cast<std::int64_t>(std::ceil((lineX_ + 1) * spanMs / std::max(1, width())));
  const std::int64_t readMs = glide_.PositionAt(glide_.ReadAtUs());
  const std::int64_t speed = std::max(1, glide_.SpeedPercent());
  return glide_.ReadAtUs() + ((nextPixelMs - readMs) * 100'000 + speed - 1) / speed;
}

void WaveformStrip::Read(std::int64_t nowUs) {
  readDue_ = false;
  const std::optional<Transport::Whereabouts> where = transport_.Locate();
  sound_ = where.has_value();
  if (!where) {
    glide_.Take({}, nowUs);
    fragment_.reset();
    peaks_.reset();
    pauses_.reset();
    return;
  }
  glide_.Take({where->positionMs, where->moving, where->speed, where->stopsAtMs}, nowUs);
  lengthMs_ = where->stopsAtMs;
  if (const auto sound = transport_.OpenedSound()) lengthMs_ = sound->lengthMs;
  fragment_ = transport_.CurrentFragment();
  peaks_ = transport_.Peaks();
  pauses_ = transport_.FragmentsAtPauses() ? transport_.PausesFound() : nullptr;
}

WaveformStrip::Scene WaveformStrip::CurrentScene() const {
  Scene scene{size(), sound_, span_.StartMs(), span_.SpanMs(), lengthMs_, 0, 0, fragment_};
  const auto within = [&](std::int64_t ms) { return std::clamp(ms, span_.StartMs(), span_.EndMs()); };
  if (peaks_) scene.peaksKnownMs = within(peaks_->KnownMs());
  if (pauses_) scene.pausesSettledMs = within(pauses_->SettledMs());
  return scene;
}

int WaveformStrip::LineX(std::int64_t ms) const {
  return static_cast<int>(std::floor(span_.XOf(ms, width())));
}

QRect WaveformStrip::LineRect(int x) const { return {x - kLineWidth, 0, 2 * kLineWidth + 1, height()}; }

void WaveformStrip::paintEvent(QPaintEvent* event) {
  guard_.Run([&] {
    const qreal ratio = devicePixelRatioF();
    if (backgroundStale_ || background_.size() != size() * ratio) {
      background_ = QImage(size() * ratio, QImage::Format_RGB32);
      background_.setDevicePixelRatio(ratio);
      DrawBackground(background_);
      backgroundStale_ = false;
    }
    QPainter painter(this);
    const QRect area = event->rect();
    painter.drawImage(area, background_, QRectF(QPointF(area.topLeft()) * ratio, QSizeF(area.size()) * ratio));
    if (!sound_) return;
    painter.fillRect(LineX(positionMs_), 0, kLineWidth, height(), QColor(kLine));
  });
}

QImage WaveformStrip::DrawFrame() {
  QImage image(size(), QImage::Format_RGB32);
  DrawBackground(image);
  QPainter painter(&image);
  painter.fillRect(LineX(positionMs_), 0, kLineWidth, height(), QColor(kLine));
  return image;
}

void WaveformStrip::DrawBackground(QImage& image) const {
  image.fill(kBackground);
  if (!sound_) return;
  // The wave over the fragment's shading, so it keeps its colour there.
  QPainter painter(&image);
  DrawFragment(painter);
  DrawWave(painter);
  DrawPauses(painter);
}

// Column by column: the peaks where they are known, hatching where the
// decoding has not got to yet, and a plain grey past the end of the sound.
void WaveformStrip::DrawWave(QPainter& painter) const {
  const int w = width();
  const int middle = height() / 2;
  const double half = (height() - kPauseBarHeight - 2) / 2.0;
  const double msPerColumn = static_cast<double>(span_.SpanMs()) / std::max(1, w);
  std::vector<PeakColumn> columns(static_cast<std::size_t>(std::max(0, w)));
  if (peaks_) peaks_->Columns(static_cast<double>(span_.StartMs()), msPerColumn, columns);
  QList<QLine> lines;
  lines.reserve(w);
  const QBrush unknown(QColor(kUnknown), Qt::BDiagPattern);
  for (int x = 0; x < w; ++x) {
    const double t = static_cast<double>(span_.StartMs()) + msPerColumn * x;
    const PeakColumn& column = columns[static_cast<std::size_t>(x)];
    if (t >= static_cast<double>(lengthMs_)) {
      painter.fillRect(x, 0, w - x, height(), QColor(kPastEnd));
      break;
    }
    if (!column.known) {
      int end = x + 1;
      while (end < w && !columns[static_cast<std::size_t>(end)].known) ++end;
      painter.fillRect(x, 0, end - x, height(), unknown);
      x = end - 1;
      continue;
    }
    const int top = middle - static_cast<int>(std::lround(column.peak.high * half / 127));
    const int bottom = middle - static_cast<int>(std::lround(column.peak.low * half / 127));
    lines.append(QLine(x, top, x, bottom));
  }
  painter.setPen(QColor(kWave));
  painter.drawLines(lines);
}

void WaveformStrip::DrawPauses(QPainter& painter) const {
  if (!pauses_) return;
  const int w = width();
  for (const Pause& pause : pauses_->OverlappingWith(span_.StartMs(), span_.EndMs())) {
    const int left = static_cast<int>(std::floor(span_.XOf(pause.beginMs, w)));
    const int right = static_cast<int>(std::ceil(span_.XOf(pause.endMs, w)));
    painter.fillRect(left, 0, right - left, height(), Translucent(kPause, 40));
    painter.fillRect(left, height() - kPauseBarHeight, right - left, kPauseBarHeight, QColor(kPause));
  }
}

void WaveformStrip::DrawFragment(QPainter& painter) const {
  if (!fragment_) return;
  const int w = width();
  const int left = static_cast<int>(std::floor(span_.XOf(fragment_->beginMs, w)));
  const int right = static_cast<int>(std::ceil(span_.XOf(fragment_->endMs, w)));
  painter.fillRect(left, 0, right - left, height() - kPauseBarHeight, Translucent(kFragment, 80));
}

// Read afresh: the sound may have changed since the last frame.
void WaveformStrip::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) guard_.Run([this] { Refresh(); });
  if (event->button() != Qt::LeftButton || !sound_) {
    QWidget::mousePressEvent(event);
    return;
  }
  const std::int64_t ms = span_.TimeAt(event->position().x(), width());
  emit Clicked(std::clamp<std::int64_t>(ms, 0, lengthMs_));
}

void WaveformStrip::wheelEvent(QWheelEvent* event) {
  if (!(event->modifiers() & Qt::ControlModifier)) {
    event->ignore();
    return;
  }
  wheelEighths_ += event->angleDelta().y();
  const int notches = wheelEighths_ / kWheelNotch;
  wheelEighths_ -= notches * kWheelNotch;
  event->accept();
  if (notches == 0) return;
  span_.Zoom(notches, positionMs_);
  span_.Follow(positionMs_);
  guard_.Run([this] { Frame(); });
  emit Zoomed(span_.SpanMs());
}

}  // namespace mirelda
