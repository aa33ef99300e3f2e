/*
 * Checks the place, alignment and text of the panels of a status bar inside a real main window.
 * The window lays out the bar, so the tests resize the window and let events run before they read
 * any geometry. Text set on a panel is followed through to its label and to what assistive tools
 * are told.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QMainWindow>
#include <QTest>

#include "tests/ui_controls/QtTestApp.h"
#include "ui/controls/PanelStatusBar.h"

namespace mirelda {
namespace {

class PanelStatusBarTest : public test::QtTest {
 protected:
  PanelStatusBarTest() {
    // The window takes ownership of the bar and deletes it, so the fixture must not.
    window_.setStatusBar(bar_);
    window_.show();
  }

  QMainWindow window_;
  PanelStatusBar* bar_ = new PanelStatusBar;
};

TEST_F(PanelStatusBarTest, FixedPanelsThenOneReachingTheRightEdge) {
  struct Case {
    int windowWidth;
    int lastWidth;
  };
  // The last panel is at least 500 wide: at a narrow window it is clipped.
  for (const Case& c : {Case{1200, 800}, Case{950, 550}, Case{600, 500}}) {
    SCOPED_TRACE(c.windowWidth);
    window_.resize(c.windowWidth, 400);
    QApplication::processEvents();
    ASSERT_EQ(bar_->width(), c.windowWidth);
    EXPECT_EQ(bar_->height(), 26);
    // The first three panels take 100 + 100 + 200 = 400, and the last gets the rest: 1200 - 400 =
    // 800. At 600 only 200 are left, so its minimum of 500 holds.
    const std::array<QRect, 4> expected{QRect(0, 0, 100, 26), QRect(100, 0, 100, 26), QRect(200, 0, 200, 26),
                                        QRect(400, 0, c.lastWidth, 26)};
    for (int i = 0; i < PanelStatusBar::kPanelCount; ++i) EXPECT_EQ(bar_->Panel(i)->geometry(), expected[i]) << i;
  }
}

TEST_F(PanelStatusBarTest, LetsTheWindowShrinkTo600) {
  window_.setMinimumSize(600, 400);
  // The panels need at least 400 + 500 = 900, and a size hint that added them up would stop the
  // window well above 600.
  EXPECT_LE(window_.minimumSizeHint().width(), 600);
  window_.resize(600, 400);
  QApplication::processEvents();
  EXPECT_EQ(window_.width(), 600);
}

TEST_F(PanelStatusBarTest, PanelsAlignAndCarryTheirText) {
  const Qt::Alignment centred = Qt::AlignCenter;
  const std::array<Qt::Alignment, 4> alignments{centred, centred, centred, Qt::AlignLeft | Qt::AlignVCenter};
  for (int i = 0; i < PanelStatusBar::kPanelCount; ++i) {
    EXPECT_EQ(bar_->Panel(i)->alignment(), alignments[static_cast<std::size_t>(i)]) << i;
    EXPECT_FALSE(bar_->Panel(i)->accessibleName().isEmpty()) << i;
  }
  bar_->SetPanelText(3, QStringLiteral(" File: <b>/tmp/a.wav"));
  EXPECT_EQ(bar_->PanelText(3), " File: <b>/tmp/a.wav");
  // Left to detect the format, a label could take the <b> in a file name for markup and not show
  // it.
  EXPECT_EQ(bar_->Panel(3)->textFormat(), Qt::PlainText);
  EXPECT_EQ(bar_->Panel(3)->accessibleDescription(), " File: <b>/tmp/a.wav");
}

}  // namespace
}  // namespace mirelda
