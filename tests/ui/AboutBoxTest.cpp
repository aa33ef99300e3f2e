/*
 * Checks the About box as a widget, with its texts, fixed size, link and keys, and then the holder
 * that creates it on demand. The link goes to a fake, where the test reads the address. The last
 * test opens the box in a blocking call, so it queues the code that inspects and closes it
 * beforehand.
 */
#include <gtest/gtest.h>

#include <vector>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include "tests/ui/FakeDialogs.h"
#include "tests/ui/QtApp.h"
#include "ui/BuildSettings.h"
#include "ui/Unit2.h"

namespace mirelda {
namespace {

class AboutBoxTest : public ::testing::Test {
 protected:
  // Declared first because Qt needs an application object before a widget is made, and the box
  // must be gone before it is.
  testing::QtApp app_;
  testing::FakeDialogs dialogs_;
  TAboutBox box_{dialogs_};
};

TEST_F(AboutBoxTest, ShowsTheProductAndIsCreatedHidden) {
  EXPECT_FALSE(box_.isVisible());
  EXPECT_EQ(box_.windowTitle(), "About");
  EXPECT_EQ(box_.size(), QSize(298, 213));
  // Equal minimum and maximum sizes mean that the user can't resize the box.
  EXPECT_EQ(box_.minimumSize(), box_.maximumSize());
  EXPECT_EQ(box_.ProductName->text(), "Mirelda");
  EXPECT_EQ(box_.Version->text(), QStringLiteral("Version %1").arg(kVersion));
  EXPECT_FALSE(box_.Copyright->text().isEmpty());
  EXPECT_FALSE(box_.Comments->text().isEmpty());
  EXPECT_EQ(box_.OKButton->text(), "OK");
  EXPECT_TRUE(box_.OKButton->isDefault());
  EXPECT_EQ(box_.OKButton->geometry(), QRect(111, 180, 75, 25));
}

TEST_F(AboutBoxTest, LinkOpensTheUpdatePageWithProductAndVersion) {
  // QDialog's open returns at once, so the test can go on to click while the box is showing.
  box_.open();
  EXPECT_FALSE(box_.ProgramIcon->pixmap().isNull());
  QTest::mouseClick(box_.Comments, Qt::LeftButton);
  // An assertion, since the next check reads the first entry.
  ASSERT_EQ(dialogs_.openedUrls.size(), 1u);
  EXPECT_EQ(dialogs_.openedUrls[0].toString(),
            QStringLiteral("https://www.mirelda.org/products_update.php?PRODUCT_NAME=Mirelda&VERSION=%1").arg(kVersion));
  EXPECT_TRUE(box_.isVisible());
  EXPECT_TRUE(dialogs_.errors.empty());
}

TEST_F(AboutBoxTest, EscapeLeavesItOpenWhileOkAndEnterClose) {
  box_.open();
  // A plain QDialog closes on Escape, so the box has to handle this key itself.
  QTest::keyClick(&box_, Qt::Key_Escape);
  EXPECT_TRUE(box_.isVisible());

  QTest::mouseClick(box_.OKButton, Qt::LeftButton);
  EXPECT_FALSE(box_.isVisible());
  EXPECT_EQ(box_.result(), QDialog::Accepted);

  box_.open();
  // The box itself gets the key, and Return presses the default button, which is OK.
  QTest::keyClick(&box_, Qt::Key_Return);
  EXPECT_FALSE(box_.isVisible());
}

// Nothing of it before it is first asked for; then modal to the whole
// program and centred, and the same box at the next opening, where it was
// left.
TEST(AboutBoxOnDemandTest, IsMadeAtTheFirstOpeningAndKept) {
  testing::QtApp app;
  testing::FakeDialogs dialogs;
  AboutBoxOnDemand about(dialogs);
  const auto aboutBoxes = [] {
    int count = 0;
    // The cast gives null for widgets of another type, so only About boxes add one.
    for (QWidget* widget : QApplication::topLevelWidgets()) count += qobject_cast<TAboutBox*>(widget) != nullptr;
    return count;
  };
  EXPECT_EQ(aboutBoxes(), 0);
  std::vector<TAboutBox*> shown;
  std::vector<QPoint> places;
  const auto closeOnceShown = [&] {
    // The timer fires inside the event loop that ShowModal runs. It must be queued before each
    // call, as nothing else would close the box and the call would not return.
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<TAboutBox*>(QApplication::activeModalWidget());
      // Recorded even when null, so the checks below see that no About box was showing.
      shown.push_back(box);
      if (box == nullptr) return;
      EXPECT_EQ(box->windowModality(), Qt::ApplicationModal);
      places.push_back(box->pos());
      // Moves the box off the centre, so that the second opening can tell a kept place from a new
      // centring.
      box->move(10, 20);
      box->accept();
    });
  };
  closeOnceShown();
  about.ShowModal();
  closeOnceShown();
  about.ShowModal();
  ASSERT_EQ(shown.size(), 2u);
  ASSERT_NE(shown[0], nullptr);
  EXPECT_EQ(shown[1], shown[0]);
  EXPECT_EQ(aboutBoxes(), 1);
  ASSERT_EQ(places.size(), 2u);
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  // Half sizes are whole numbers, so a box of 298 by 213 starts 149 left of and 106 above the
  // centre.
  EXPECT_EQ(places[0], area.center() - QPoint(shown[0]->width() / 2, shown[0]->height() / 2));
  EXPECT_EQ(places[1], QPoint(10, 20));
}

}  // namespace
}  // namespace mirelda
