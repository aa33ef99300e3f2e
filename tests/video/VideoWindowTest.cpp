// View, Video: a window of its own that comes and goes with the menu item
// and its close button, turns the picture's decoding on and off with it,
// never takes the keyboard from the text, and paints the newest frame with
// its shape kept.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

#include <QImage>
#include <QMenu>

#include "playback/VideoOutput.h"
#include "tests/support/FakeAudioPlayer.h"
#include "tests/ui/FakeDialogs.h"
#include "tests/ui/QtApp.h"
#include "tests/ui/WindowKit.h"
#include "tests/ui/SettingsSandbox.h"
#include "ui/Unit1.h"
#include "ui/controls/Memo.h"
#include "ui/views/VideoWindow.h"

namespace mirelda {
namespace {

// Keeps where the picture is to go and how large; can refuse, as a player whose file
// vanished cannot build its sound again.
class FakeVideoSource : public VideoSource {
 public:
  void SetVideoOutput(VideoFrameSink* sink) override {
    if (failNext) {
      failNext = false;
      throw Error("The sound file could not be opened again");
    }
    this->sink = sink;
    ++calls;
  }
  void ForgetVideoOutput() override {
    sink = nullptr;
    ++forgotten;
  }
  void SetVideoBounds(int width, int height) override { bounds = QSize(width, height); }
  VideoFrameSink* sink = nullptr;
  QSize bounds;
  int calls = 0;
  int forgotten = 0;
  bool failNext = false;
};

// A frame of one colour, its bytes blue, green, red, unused.
VideoFrame FlatFrame(int width, int height, QRgb colour) {
  auto* bytes = new std::uint8_t[width * height * 4];
  for (int i = 0; i < width * height; ++i) {
    bytes[i * 4 + 0] = static_cast<std::uint8_t>(qBlue(colour));
    bytes[i * 4 + 1] = static_cast<std::uint8_t>(qGreen(colour));
    bytes[i * 4 + 2] = static_cast<std::uint8_t>(qRed(colour));
    bytes[i * 4 + 3] = 0xff;
  }
  return VideoFrame{width, height, width * 4, std::shared_ptr<const std::uint8_t>(bytes, std::default_delete<std::uint8_t[]>())};
}

class VideoWindowTest : public ::testing::Test {
 protected:
  std::unique_ptr<TForm1> MakeWindow() {
    kit_.video = &source_;
    auto form = std::make_unique<TForm1>(kit_.Parts(player_));
    EXPECT_TRUE(testing::ShowActive(form.get()));
    form->Memo1->setFocus();
    return form;
  }

  testing::QtApp app_;
  testing::SettingsSandbox settings_;
  testing::FakeAudioPlayer player_;
  testing::FakeDialogs dialogs_;
  testing::WindowKit kit_{dialogs_};
  FakeVideoSource source_;
};

TEST_F(VideoWindowTest, TheItemShowsAndHidesTheWindowAndItsDecodingWithoutTakingTheKeyboard) {
  auto form = MakeWindow();
  EXPECT_EQ(form->Video, nullptr) << "nothing is made while Video is off";
  EXPECT_EQ(source_.calls, 0);

  form->VideoItem->trigger();
  ASSERT_NE(form->Video, nullptr);
  EXPECT_TRUE(form->Video->isVisible());
  EXPECT_TRUE(form->Video->isWindow());
  EXPECT_EQ(form->Video->windowTitle(), "Video");
  EXPECT_EQ(form->Video->accessibleName(), "Video");
  EXPECT_EQ(source_.sink, form->Video);
  QApplication::processEvents();
  EXPECT_EQ(QApplication::activeWindow(), form.get()) << "the picture appears without taking the focus";
  EXPECT_EQ(QApplication::focusWidget(), form->Memo1);

  form->VideoItem->trigger();
  EXPECT_FALSE(form->Video->isVisible());
  EXPECT_EQ(source_.sink, nullptr);
  EXPECT_FALSE(RememberedChoices().VideoShown());
}

TEST_F(VideoWindowTest, ClosingTheWindowUnchecksTheItemForThisRunAndTheNext) {
  {
    auto form = MakeWindow();
    form->VideoItem->trigger();
    EXPECT_TRUE(RememberedChoices().VideoShown());
    form->Video->close();
    EXPECT_FALSE(form->VideoItem->isChecked());
    EXPECT_EQ(source_.sink, nullptr);
    form->VideoItem->trigger();
    EXPECT_TRUE(form->Video->isVisible()) << "and the item brings it back";
  }
  EXPECT_EQ(source_.sink, nullptr) << "the player lets go of the window before it goes";

  // Remembered on, the window comes once the main window is up.
  auto next = MakeWindow();
  EXPECT_TRUE(next->VideoItem->isChecked());
  ASSERT_TRUE(QTest::qWaitFor([&] { return next->Video != nullptr && next->Video->isVisible(); }));
  EXPECT_EQ(source_.sink, next->Video);
  next->Video->close();
  EXPECT_FALSE(RememberedChoices().VideoShown());
  EXPECT_FALSE(MakeWindow()->VideoItem->isChecked());
}

TEST_F(VideoWindowTest, APlayerThatCannotTurnThePictureOnIsReported) {
  auto form = MakeWindow();
  source_.failNext = true;
  form->VideoItem->trigger();
  ASSERT_EQ(dialogs_.errors.size(), 1u);
  EXPECT_EQ(dialogs_.errors[0], "The sound file could not be opened again.");
}

// Quitting with the picture shown: the player stops sending to the window
// that goes, and builds no sound without the picture on the way out.
TEST_F(VideoWindowTest, QuittingForgetsTheWindowWithoutBuildingTheSoundAgain) {
  auto form = MakeWindow();
  form->VideoItem->trigger();
  ASSERT_EQ(source_.calls, 1);
  form.reset();
  EXPECT_EQ(source_.forgotten, 1);
  EXPECT_EQ(source_.calls, 1);
  EXPECT_EQ(source_.sink, nullptr);
}

TEST_F(VideoWindowTest, PaintsTheNewestFrameFromAnyThreadWithItsShapeKept) {
  auto form = MakeWindow();
  form->VideoItem->trigger();
  VideoWindow* video = form->Video;
  EXPECT_EQ(source_.bounds, video->size()) << "frames are made no larger than the window";
  video->resize(400, 400);
  EXPECT_EQ(source_.bounds, QSize(400, 400));
  const auto pixel = [&](int x, int y) { return video->grab().toImage().pixel(x, y) & 0xffffffu; };

  // Scaled up, and made to fit where it was decoded and drawn as it is.
  const struct {
    QSize size;
    QRgb colour;
  } frames[] = {{{4, 2}, 0xff0000u}, {{399, 200}, 0x00ff00u}, {{400, 200}, 0x0000ffu}};
  for (const auto& frame : frames) {
    const QRgb colour = frame.colour;
    std::thread([&] { source_.sink->ShowFrame(FlatFrame(frame.size.width(), frame.size.height(), colour)); }).join();
    ASSERT_TRUE(QTest::qWaitFor([&] { return pixel(200, 200) == colour; }));
    EXPECT_EQ(pixel(200, 105), colour) << "a frame twice as wide fills the middle half";
    EXPECT_EQ(pixel(200, 95), 0x000000u) << "black above it";
    EXPECT_EQ(pixel(200, 305), 0x000000u) << "and below";
    // What a screen reader says of it follows on the window's thread.
    EXPECT_TRUE(QTest::qWaitFor([&] { return video->accessibleDescription() == "Showing the picture"; }));
  }
  source_.sink->ShowNoPicture();
  ASSERT_TRUE(QTest::qWaitFor([&] { return pixel(200, 200) == 0x000000u; }));
  EXPECT_TRUE(QTest::qWaitFor([&] { return video->accessibleDescription() == "No picture"; }));
}

TEST(VideoPictureAreaTest, FitsTheFrameInTheMiddleWithItsShapeKept) {
  struct Case {
    QSize window, frame;
    QRect area;
  };
  const Case cases[] = {
      {{400, 400}, {1280, 720}, {0, 87, 400, 225}},   // wide film, bars above and below
      {{400, 200}, {3, 4}, {125, 0, 150, 200}},       // tall picture, bars beside
      {{320, 180}, {1280, 720}, {0, 0, 320, 180}},    // the same shape fills it
      {{1920, 1080}, {160, 120}, {240, 0, 1440, 1080}},  // small frames are scaled up
      {{400, 300}, {0, 0}, {}},                        // no picture
      {{0, 0}, {160, 120}, {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(VideoWindow::PictureArea(c.window, c.frame), c.area) << c.window.width() << "x" << c.window.height();
}

// The first place never hides the cycle fields, the slider or the buttons:
// on a screen with no room beside the main window it sits inside the text
// area's bottom right corner.
TEST(VideoWindowPlaceTest, BesideTheMainWindowWhereThereIsRoomElseInsideTheTextArea) {
  struct Case {
    const char* what;
    QRect room, main;
    QPoint at;
  };
  const QSize size{480, 270};
  const QRect text{110, 150, 865, 400};  // the text area of a main window at (100, 100)
  const Case cases[] = {
      {"room on the right", {0, 0, 1920, 1080}, {100, 100, 900, 650}, {1007, 100}},
      {"room on the left only", {0, 0, 1920, 1080}, {1000, 100, 900, 650}, {512, 100}},
      {"no room beside it", {0, 0, 1280, 1024}, {100, 100, 900, 650}, {486, 271}},
      {"no screen known", {}, {100, 100, 900, 650}, {1007, 100}},
  };
  for (const Case& c : cases) EXPECT_EQ(VideoWindowPlace(c.room, c.main, size, text), c.at) << c.what;
}

}  // namespace
}  // namespace mirelda
