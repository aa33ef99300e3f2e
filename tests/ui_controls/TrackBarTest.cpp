/*
 * Checks when a track bar announces its position and how it draws its ticks. The fixture's handler
 * records the position at each Change, and the tests empty that record after their own
 * preparations, so what remains comes from the action under test. Sets made by the program
 * announce only a real move, whereas key, wheel, drag and groove steps by the user announce each
 * step, even one that leaves the position where it was.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QWheelEvent>

#include "tests/ui_controls/QtTestApp.h"
#include "ui/controls/TrackBar.h"

namespace mirelda {
namespace {

class TrackBarTest : public test::QtTest {
 protected:
  // The fixed size gives the drag and drawing tests a known width to work in. The handler asks the
  // bar for its position, so a notification sent before the position was updated would record the
  // old number.
  void SetUp() override {
    bar_.setGeometry(0, 0, 873, 33);
    bar_.show();
    QObject::connect(&bar_, &TrackBar::Change, [this] { seen_.push_back(bar_.Position()); });
  }

  // Positions seen by the Change handler, one entry per notification.
  std::vector<int> TakeSeen() { return std::exchange(seen_, {}); }

  // Asks the style for the handle's rectangle, in the bar's own coordinates, from a copy of its
  // present state. The result goes stale when the range, position or size changes.
  QRect Handle() const {
    QStyleOptionSlider option;
    option.initFrom(&bar_);
    option.orientation = Qt::Horizontal;
    option.minimum = bar_.minimum();
    option.maximum = bar_.maximum();
    option.sliderPosition = bar_.sliderPosition();
    option.sliderValue = bar_.value();
    option.tickPosition = bar_.tickPosition();
    return bar_.style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, &bar_);
  }

  TrackBar bar_;
  std::vector<int> seen_;
};

TEST_F(TrackBarTest, StartsAtZeroOfTen) {
  EXPECT_EQ(bar_.minimum(), 0);
  EXPECT_EQ(bar_.Max(), 10);
  EXPECT_EQ(bar_.Position(), 0);
}

TEST_F(TrackBarTest, ProgramSetsNotifyAtOnceAndOnlyWhenThePositionMoves) {
  struct Case {
    const char* name;
    int max, position;
    bool setsMax;  // else sets the position
    int argument;
    std::vector<int> seen;
  };
  // With the position already at 100, asking for 500 is limited to 100 and moves nothing, so
  // nothing is seen. A maximum of -5 leaves only 0, so the position falls from 40 to 0 with one
  // notification.
  const Case cases[] = {
      {"SamePosition", 100, 40, false, 40, {}},
      {"OtherPosition", 100, 40, false, 41, {41}},
      {"BeyondMaxLandsOnMax", 100, 100, false, 500, {}},
      {"LowerMaxPullsPositionDown", 100, 40, true, 30, {30}},
      {"LowerMaxAbovePosition", 100, 40, true, 50, {}},
      {"HigherMax", 100, 40, true, 10800000, {}},
      {"NegativeMaxKeepsTheMinimumAtZero", 100, 40, true, -5, {0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The maximum goes first because it limits the position: after a case that left it at 30,
    // setting 40 first would land on 30.
    bar_.SetMax(c.max);
    bar_.SetPosition(c.position);
    TakeSeen();
    if (c.setsMax) {
      bar_.SetMax(c.argument);
    } else {
      bar_.SetPosition(c.argument);
    }
    EXPECT_EQ(TakeSeen(), c.seen);  // no event loop ran: sent before returning
    EXPECT_EQ(bar_.minimum(), 0);
  }
}

TEST_F(TrackBarTest, EveryKeyStepNotifiesOnceWithTheNewPosition) {
  struct Case {
    const char* name;
    int position;
    Qt::Key key;
    int after;
  };
  // At either end the step still gives one entry, holding the unchanged position; a page is 10 of
  // the 100 units.
  const Case cases[] = {
      {"Right", 50, Qt::Key_Right, 51},        {"RightAtMax", 100, Qt::Key_Right, 100},
      {"LeftAtZero", 0, Qt::Key_Left, 0},      {"PageUp", 50, Qt::Key_PageUp, 60},
      {"PageDown", 50, Qt::Key_PageDown, 40},  {"Home", 50, Qt::Key_Home, 0},
      {"EndAtMax", 100, Qt::Key_End, 100},
  };
  bar_.SetMax(100);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bar_.SetPosition(c.position);
    TakeSeen();
    QTest::keyClick(&bar_, c.key);
    EXPECT_EQ(TakeSeen(), std::vector<int>{c.after});
  }
  QTest::keyClick(&bar_, Qt::Key_A);
  EXPECT_TRUE(TakeSeen().empty()) << "a key that is no step";
}

TEST_F(TrackBarTest, EachWheelStepNotifiesOnceEvenAtTheEnd) {
  bar_.SetMax(100);
  bar_.SetPosition(100);
  TakeSeen();
  const QPointF at = bar_.rect().center();
  // An angle of 120 is one notch of a common wheel. The bar already stands at its maximum, so the
  // one expected entry repeats 100.
  QWheelEvent up(at, bar_.mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                 false);
  QApplication::sendEvent(&bar_, &up);
  EXPECT_EQ(TakeSeen(), std::vector<int>{100});
}

TEST_F(TrackBarTest, EveryMoveOfADragNotifiesOnceEvenWithoutMoving) {
  bar_.SetMax(10);
  bar_.SetPosition(5);
  TakeSeen();
  const QPoint grab = Handle().center();
  // Whole pixels per position, as the handle's travel is the width less the handle itself, shared
  // by 10 units.
  const int unit = (bar_.width() - Handle().width()) / 10;
  QTest::mousePress(&bar_, Qt::LeftButton, Qt::NoModifier, grab);
  const std::size_t onPress = TakeSeen().size();

  // Moves of a few pixels stay on the same unit.
  for (int dx : {2, 4, 2 * unit, 2 * unit + 2}) QTest::mouseMove(&bar_, grab + QPoint(dx, 0));
  // Taken before the release, so that the press, the moves and the release are each judged
  // separately. From 5, the moves by 2 and 4 pixels stay on 5, and the two near 2 * unit give 7
  // twice.
  const std::vector<int> seen = TakeSeen();
  QTest::mouseRelease(&bar_, Qt::LeftButton, Qt::NoModifier, grab + QPoint(2 * unit + 2, 0));

  EXPECT_EQ(onPress, 0u) << "grabbing the handle is no step";
  EXPECT_EQ(seen, (std::vector<int>{5, 5, 7, 7}));
  EXPECT_TRUE(TakeSeen().empty()) << "releasing is no step";
}

TEST_F(TrackBarTest, ClickOnTheGrooveNotifiesOncePerStepAlsoWhileHeld) {
  bar_.SetMax(1000);
  bar_.SetPosition(0);
  TakeSeen();
  // With the position at 0 the handle is at the left, so this point near the right edge is on the
  // groove.
  const QPoint farRight(bar_.width() - 3, Handle().center().y());
  QTest::mouseClick(&bar_, Qt::LeftButton, Qt::NoModifier, farRight);
  const std::vector<int> clicked = TakeSeen();
  ASSERT_EQ(clicked.size(), 1u);
  EXPECT_EQ(clicked[0], bar_.Position());
  EXPECT_GT(bar_.Position(), 0);

  // Held down, the click repeats; every repeat is one step of its own.
  const int before = bar_.Position();
  QTest::mousePress(&bar_, Qt::LeftButton, Qt::NoModifier, farRight);
  QTest::qWait(800);
  QTest::mouseRelease(&bar_, Qt::LeftButton, Qt::NoModifier, farRight);
  const std::vector<int> held = TakeSeen();
  ASSERT_GE(held.size(), 2u);
  // Each step moves by a full page, so the distance divided by the page gives the number of
  // notifications. This holds only while no step is cut short by the maximum, hence the long
  // range.
  EXPECT_EQ(static_cast<int>(held.size()), (bar_.Position() - before) / bar_.pageStep());
  EXPECT_EQ(held.back(), bar_.Position());
}

// The inked pixel columns of a row, as runs.
std::vector<std::pair<int, int>> InkRuns(TrackBar& bar, int row, QPalette::ColorRole role) {
  // Renders the widget as it is now and counts only pixels of exactly the role's colour. Inked
  // columns 3, 4, 5 and 9 give the runs (3, 5) and (9, 9).
  const QImage image = bar.grab().toImage();
  const QRgb ink = bar.palette().color(role).rgb();
  std::vector<std::pair<int, int>> runs;
  for (int x = 0; x < image.width(); ++x) {
    if (image.pixel(x, row) != ink) continue;
    if (!runs.empty() && runs.back().second == x - 1) {
      runs.back().second = x;
    } else {
      runs.emplace_back(x, x);
    }
  }
  return runs;
}

TEST_F(TrackBarTest, DrawsATickPerUnitMergingIntoABandWhenDense) {
  const int tickRow = Handle().bottom() + 3;
  bar_.SetMax(10);
  // Units 0 to 10 make eleven separate ticks.
  EXPECT_EQ(InkRuns(bar_, tickRow, QPalette::WindowText).size(), 11u);

  // Three hours in milliseconds.
  bar_.SetMax(10800000);
  // More than 12000 units share each pixel of the 873, so the ticks can no longer stand apart; the
  // band is looked for in another palette colour than the single ticks.
  const auto band = InkRuns(bar_, tickRow, QPalette::Mid);
  ASSERT_EQ(band.size(), 1u);
  EXPECT_GT(band[0].second - band[0].first, bar_.width() * 9 / 10);
}

}  // namespace
}  // namespace mirelda
