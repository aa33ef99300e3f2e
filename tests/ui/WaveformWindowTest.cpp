// View, Waveform: the strip's place in the window, what it draws from the
// peaks, what a frame of the moving line repaints, and what a click and the
// wheel do.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <numbers>
#include <vector>

#include <QApplication>
#include <QImage>
#include <QPaintEvent>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

#include "playback/PeakReducer.h"
#include "player/GstPauseAnalysis.h"
#include "tests/support/FakeAudioPlayer.h"
#include "tests/support/FakePauseAnalysis.h"
#include "tests/support/WavHeader.h"
#include "tests/ui/FakeDialogs.h"
#include "tests/ui/QtApp.h"
#include "tests/ui/WindowOnFakes.h"
#include "tests/ui/SettingsSandbox.h"
#include "ui/Unit1.h"
#include "ui/controls/Memo.h"
#include "ui/controls/TrackBar.h"
#include "ui/views/WaveformStrip.h"

namespace mirelda {
namespace {

constexpr const char* kSound = "/sounds/interview.wav";

class WaveformWindowTest : public ::testing::Test, protected testing::WindowsOnFakes {
 protected:
  void SetUp() override { form_ = MakeWindow(); }

  std::unique_ptr<TForm1> MakeWindow() {
    kit_.analysis = &analysis_;
    auto form = std::make_unique<TForm1>(kit_.Parts(player_));
    EXPECT_TRUE(testing::ShowActive(form.get()));
    return form;
  }

  void ShowWaveform() {
    if (!form_->WaveformItem->isChecked()) form_->WaveformItem->trigger();
  }

  // The strip as drawn now, brought up to date first.
  QImage Drawn() {
    form_->Strip->Refresh();
    return form_->Strip->grab().toImage();
  }

  int XOf(std::int64_t ms) const {
    return static_cast<int>(ms * form_->Strip->width() / form_->Strip->SpanMs());
  }
};

struct StripLayout {
  const char* name;
  QSize size;
  QSize memoSize;
  QRect strip;
  int sliderTop;
  int buttonTop;
};

class WaveformLayoutTest : public WaveformWindowTest, public ::testing::WithParamInterface<StripLayout> {};

// The text area gives up the strip's height; the slider and the buttons stay
// where the layout rule puts them.
TEST_P(WaveformLayoutTest, TheStripTakesItsHeightFromTheTextArea) {
  const StripLayout& c = GetParam();
  form_->resize(c.size);
  ShowWaveform();
  QApplication::processEvents();
  EXPECT_EQ(form_->size(), c.size);
  EXPECT_EQ(form_->Memo1->geometry(), QRect(QPoint(0, 40), c.memoSize));
  EXPECT_EQ(form_->Strip->geometry(), c.strip);
  EXPECT_TRUE(form_->Strip->isVisible());
  EXPECT_EQ(form_->TrackBar1->geometry(), QRect(0, c.sliderTop, c.size.width() - 10, 33));
  EXPECT_EQ(form_->Button1->y(), c.buttonTop);

  form_->WaveformItem->trigger();
  QApplication::processEvents();
  EXPECT_FALSE(form_->Strip->isVisible());
  EXPECT_EQ(form_->Memo1->size(), QSize(c.memoSize.width(), c.memoSize.height() + 80));
  EXPECT_EQ(form_->TrackBar1->y(), c.sliderTop);
}

INSTANTIATE_TEST_SUITE_P(Sizes, WaveformLayoutTest,
                         ::testing::Values(StripLayout{"Designed", {883, 646}, {873, 386}, {0, 426, 873, 80}, 506, 536},
                                           StripLayout{"Minimum", {600, 400}, {590, 140}, {0, 180, 590, 80}, 260, 290},
                                           StripLayout{"Large", {1601, 1000}, {1591, 740}, {0, 780, 1591, 80}, 860,
                                                       890}),
                         [](const ::testing::TestParamInfo<StripLayout>& info) { return std::string(info.param.name); });

// Two seconds of a loud tone, two of silence, two of the tone again, at
// 8 kHz mono.
QString WriteLoudQuietLoud(const QString& folder) {
  constexpr int kRate = 8000;
  const QString path = folder + "/loud-quiet-loud.wav";
  std::vector<std::int16_t> pcm(static_cast<std::size_t>(kRate * 6));
  for (std::size_t i = 0; i < pcm.size(); ++i) {
    const bool loud = i < 2 * kRate || i >= 4 * kRate;
    if (loud) pcm[i] = static_cast<std::int16_t>(16384 * std::sin(2 * std::numbers::pi * 300 * i / kRate));
  }
  std::ofstream out(path.toStdString(), std::ios::binary);
  testing::WriteWavHeader(out, kRate, 1, static_cast<std::uint32_t>(pcm.size() * 2));
  out.write(reinterpret_cast<const char*>(pcm.data()), static_cast<std::streamsize>(pcm.size() * 2));
  return path;
}

QRgb At(const QImage& image, int x, int y) { return image.pixel(x, y); }

// The real decoding of a real file: the tone stands out above and below the
// middle, the silence is a line in the middle, and past the end is no sound.
TEST_F(WaveformWindowTest, DrawsTheRecordingsPeaksLoudAndSilentAsTheDecodingFindsThem) {
  QTemporaryDir folder;
  const QString path = WriteLoudQuietLoud(folder.path());
  GstPauseAnalysis decoding;
  form_->Playback().SetPauseAnalysis(&decoding);
  ShowWaveform();
  player_.AddSound(path.toStdString(), 6000);
  form_->OpenSoundFile(path);
  ASSERT_TRUE(form_->Playback().Peaks());
  ASSERT_TRUE(QTest::qWaitFor([&] { return form_->Playback().Peaks()->KnownMs() == kWholeRecording; }, 20000));

  const QImage image = Drawn();
  const int middle = image.height() / 2;
  for (const std::int64_t loudMs : {500, 1500, 4500, 5500}) {
    SCOPED_TRACE(loudMs);
    for (const int y : {middle - 20, middle - 5, middle, middle + 5, middle + 20})
      EXPECT_EQ(At(image, XOf(loudMs), y), WaveformStrip::kWave) << y;
    EXPECT_EQ(At(image, XOf(loudMs), 2), WaveformStrip::kBackground);
  }
  for (const std::int64_t silentMs : {2500, 3500}) {
    SCOPED_TRACE(silentMs);
    EXPECT_EQ(At(image, XOf(silentMs), middle), WaveformStrip::kWave);
    for (const int y : {middle - 20, middle - 3, middle + 3, middle + 20})
      EXPECT_EQ(At(image, XOf(silentMs), y), WaveformStrip::kBackground) << y;
  }
  EXPECT_EQ(At(image, XOf(7000), middle), WaveformStrip::kPastEnd);
  EXPECT_EQ(At(image, 0, middle), WaveformStrip::kLine) << "the position, at the start";
  form_->Playback().SetPauseAnalysis(&analysis_);
}

// What the decoding has not reached is hatched, with no wave drawn there,
// until it comes.
TEST_F(WaveformWindowTest, ThePartNotYetDecodedIsShownAsUnknownAndFillsIn) {
  ShowWaveform();
  player_.AddSound(kSound, 60000);
  form_->Playback().OpenSound(kSound);
  ASSERT_TRUE(analysis_.lastPeaks);
  PeakReducer reducer(1000, *analysis_.lastPeaks);
  const std::vector<float> loud(2000, 0.5f);
  reducer.Feed(loud.data(), loud.size());

  const auto columnHas = [](const QImage& image, int x, QRgb colour) {
    for (int y = 0; y < image.height(); ++y)
      if (At(image, x, y) == colour) return true;
    return false;
  };
  QImage image = Drawn();
  EXPECT_TRUE(columnHas(image, XOf(1000), WaveformStrip::kWave));
  for (const std::int64_t ms : {3000, 10000, 29000}) {
    SCOPED_TRACE(ms);
    EXPECT_TRUE(columnHas(image, XOf(ms), WaveformStrip::kUnknown));
    EXPECT_FALSE(columnHas(image, XOf(ms), WaveformStrip::kWave));
  }

  const std::vector<float> more(10000, 0.5f);
  reducer.Feed(more.data(), more.size());
  image = Drawn();
  EXPECT_TRUE(columnHas(image, XOf(10000), WaveformStrip::kWave));
  EXPECT_FALSE(columnHas(image, XOf(10000), WaveformStrip::kUnknown));
  EXPECT_TRUE(columnHas(image, XOf(29000), WaveformStrip::kUnknown));
}

// As going to a timestamp: a fragment starts there, playing, and the text
// keeps the keyboard.
TEST_F(WaveformWindowTest, AClickPlaysAFragmentFromThereAndTheTextKeepsTheFocus) {
  // 600 pixels for 30 s: 50 ms each.
  form_->resize(610, 646);
  ShowWaveform();
  player_.AddSound(kSound, 60000);
  form_->Playback().OpenSound(kSound);
  analysis_.lastPeaks->Finish();  // all silent, nothing hatched
  form_->Memo1->setFocus();
  player_.TakeLog();
  EXPECT_EQ(form_->Strip->focusPolicy(), Qt::NoFocus);
  EXPECT_EQ(form_->Strip->accessibleName(), "Waveform");

  QTest::mouseClick(form_->Strip, Qt::LeftButton, {}, QPoint(XOf(12000), 30));
  EXPECT_EQ(player_.TakeLog(), "Stop,SetStartPosition(12000),Play");
  EXPECT_EQ(form_->Button3->text(), "Stop");
  EXPECT_TRUE(form_->Memo1->hasFocus());

  // The fragment from there, five seconds and the one the tick ends it in,
  // is shaded; before it is not.
  const QImage image = Drawn();
  const QRgb shaded = At(image, XOf(14000), 2);
  EXPECT_NE(shaded, WaveformStrip::kBackground);
  EXPECT_GT(qRed(shaded), qBlue(shaded));
  EXPECT_EQ(At(image, XOf(11000), 2), WaveformStrip::kBackground);
  EXPECT_EQ(At(image, XOf(19000), 2), WaveformStrip::kBackground);
  EXPECT_EQ(At(image, XOf(12000), 40), WaveformStrip::kLine);
}

TEST_F(WaveformWindowTest, CtrlAndTheWheelZoomAndTheZoomIsRemembered) {
  ShowWaveform();
  const auto turn = [&](int degrees8, Qt::KeyboardModifiers modifiers) {
    const QPointF at(100, 40);
    QWheelEvent event(at, form_->Strip->mapToGlobal(at), QPoint(), QPoint(0, degrees8), Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(form_->Strip, &event);
  };
  EXPECT_EQ(form_->Strip->SpanMs(), 30000);
  turn(120, Qt::ControlModifier);
  EXPECT_EQ(form_->Strip->SpanMs(), 20000);
  turn(120, Qt::NoModifier);
  EXPECT_EQ(form_->Strip->SpanMs(), 20000) << "without Ctrl the wheel does not zoom";
  turn(60, Qt::ControlModifier);
  EXPECT_EQ(form_->Strip->SpanMs(), 20000) << "half a notch";
  turn(60, Qt::ControlModifier);
  EXPECT_EQ(form_->Strip->SpanMs(), 15000);
  turn(-120 * 3, Qt::ControlModifier);
  EXPECT_EQ(form_->Strip->SpanMs(), 45000);

  form_.reset();
  form_ = MakeWindow();
  EXPECT_TRUE(form_->WaveformItem->isChecked());
  EXPECT_TRUE(form_->Strip->isVisible());
  EXPECT_EQ(form_->Strip->geometry(), QRect(0, 426, 873, 80)) << "in place from the start";
  EXPECT_EQ(form_->Strip->SpanMs(), 45000);
}

// Every region the widgets of a window are asked to paint, in the window's
// coordinates.
class PaintLog : public QObject {
 public:
  explicit PaintLog(QWidget* window) {
    for (QWidget* widget : window->findChildren<QWidget*>()) widget->installEventFilter(this);
  }
  std::map<const QWidget*, QRegion> painted;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      const auto* widget = static_cast<QWidget*>(watched);
      const QPoint at = widget->mapTo(widget->window(), QPoint());
      painted[widget] += static_cast<QPaintEvent*>(event)->region().translated(at);
    }
    return false;
  }
};

struct LineStep {
  const char* name;
  double pixels;  // how far the sound moves between two frames
};

class WaveformLineStepTest : public WaveformWindowTest, public ::testing::WithParamInterface<LineStep> {};

// While the sound plays, a frame in which only the line moves paints the
// columns the line leaves and enters, nothing else of the strip and nothing
// beneath it, and leaves the picture a whole frame would draw.
TEST_P(WaveformLineStepTest, PaintsOnlyTheColumnsTheLineLeavesAndEnters) {
  ShowWaveform();
  // Five minutes shown: the line glides a pixel in a third of a second, so
  // between the test's frames it moves only as far as the test moves the
  // sound.
  QWheelEvent outwards(QPointF(100, 40), QPointF(), QPoint(), QPoint(0, -120 * 20), Qt::NoButton,
                       Qt::ControlModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(form_->Strip, &outwards);
  player_.AddSound(kSound, 600000);
  form_->Playback().OpenSound(kSound);
  analysis_.lastPeaks->Finish();
  form_->Button3->click();
  ASSERT_TRUE(player_.IsPlaying());
  const double msPerPixel = static_cast<double>(form_->Strip->SpanMs()) / form_->Strip->width();
  player_.Advance(static_cast<std::int32_t>(3.5 * msPerPixel));
  form_->Strip->Refresh();
  QApplication::processEvents();
  const int from = XOf(player_.Position());

  PaintLog log(form_.get());
  player_.Advance(static_cast<std::int32_t>(std::lround(GetParam().pixels * msPerPixel)));
  const int to = XOf(player_.Position());
  form_->Strip->Refresh();
  QApplication::processEvents();

  const QRect strip(form_->Strip->mapTo(form_.get(), QPoint()), form_->Strip->size());
  const auto columns = [&](int x, int margin) {
    return QRect(strip.x() + x - margin, strip.y(), 2 + 2 * margin, strip.height());
  };
  const QRegion line = QRegion(columns(from, 0)) + columns(to, 0);
  const QRegion paintedStrip = log.painted[form_->Strip];
  if (from == to) {
    EXPECT_TRUE(paintedStrip.isEmpty()) << "nothing moved";
  } else {
    EXPECT_EQ(paintedStrip & line, line) << "the line's columns, old and new";
    EXPECT_TRUE((paintedStrip - columns(from, 3) - columns(to, 3)).isEmpty()) << "no more than the line's";
  }
  for (const auto& [widget, region] : log.painted) {
    if (widget != form_->Strip) {
      EXPECT_FALSE(region.intersects(strip)) << widget->metaObject()->className();
    }
  }

  const QImage shown =
      form_->screen()->grabWindow(form_->winId(), strip.x(), strip.y(), strip.width(), strip.height()).toImage();
  EXPECT_EQ(shown.convertToFormat(QImage::Format_RGB32),
            form_->Strip->DrawFrame().convertToFormat(QImage::Format_RGB32));
}

INSTANTIATE_TEST_SUITE_P(Steps, WaveformLineStepTest,
                         ::testing::Values(LineStep{"LessThanAPixel", 0.3}, LineStep{"OnePixel", 1},
                                           LineStep{"SeveralPixels", 6}),
                         [](const ::testing::TestParamInfo<LineStep>& info) { return std::string(info.param.name); });

// With both on, the pauses and the waveform come from one decoding, and with
// both off there is none.
TEST_F(WaveformWindowTest, OneDecodingFeedsTheStripAndThePausesAndNoneWithBothOff) {
  player_.AddSound(kSound, 60000);
  form_->Playback().OpenSound(kSound);
  EXPECT_TRUE(analysis_.started.empty());
  ShowWaveform();
  EXPECT_EQ(analysis_.started.size(), 1u);
  form_->FragmentsAtPausesItem->trigger();
  form_->Playback().OpenSound(kSound);
  EXPECT_EQ(analysis_.started.size(), 2u);
  form_->WaveformItem->trigger();
  form_->FragmentsAtPausesItem->trigger();
  form_->Playback().OpenSound(kSound);
  EXPECT_EQ(analysis_.started.size(), 2u);
}

}  // namespace
}  // namespace mirelda
