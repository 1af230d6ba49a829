/*
 * Drives a tab bar with simulated clicks, keys and clock steps, first alone and then linked to a
 * page view. The bar is 360 wide with three tabs, so each tab covers 120 pixels, and the positions
 * in the tests build on that. Expected indicator positions are in tabs, not pixels.
 */
#include "toolkit/ui/controls/tab_bar.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include "toolkit/ui/controls/controls_test_fixture.h"
#include "toolkit/ui/controls/page_view.h"
#include "toolkit/ui/controls/tabbed_pages.h"
#include "toolkit/ui/focus/directional_focus.h"

namespace toolkit::ui {
namespace {

using namespace std::chrono_literals;

class TabBarTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    tabs = new TabBar(&window);
    tabs->setTabs({QStringLiteral("All"), QStringLiteral("Favorites"), QStringLiteral("Recent")});
    tabs->setGeometry(0, 0, 360, 48);
  }

  void click(int index) { QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center()); }

  TabBar* tabs = nullptr;
};

TEST_F(TabBarTest, ClickChoosesTheTabUnderThePointer) {
  show();
  QSignalSpy activated(tabs, &TabBar::tabActivated);
  QSignalSpy changed(tabs, &TabBar::currentChanged);
  EXPECT_EQ(tabs->currentIndex(), 0);
  click(2);
  EXPECT_EQ(tabs->currentIndex(), 2);
  // Stops the test when the count is wrong, because the next line reads the first recorded signal.
  ASSERT_EQ(activated.count(), 1);
  EXPECT_EQ(activated.at(0).at(0).toInt(), 2);
  EXPECT_EQ(changed.count(), 1);
  // A press on one tab and a release on another chooses neither.
  QTest::mousePress(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
  QTest::mouseRelease(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
  EXPECT_EQ(tabs->currentIndex(), 2);
}

TEST_F(TabBarTest, IndicatorSlidesToTheChosenTab) {
  show();
  click(2);
  // The clock has not moved since the click, so the slide still stands at its start; the two steps
  // of 150 ms below add up to its full 300 ms.
  EXPECT_DOUBLE_EQ(tabs->indicatorPosition(), 0.0);
  advance(150ms);
  const double midway = tabs->indicatorPosition();
  EXPECT_GT(midway, 0.0);
  EXPECT_LT(midway, 2.0);
  advance(150ms);
  EXPECT_DOUBLE_EQ(tabs->indicatorPosition(), 2.0);
}

struct ArrowCase {
  Qt::LayoutDirection direction;
  std::vector<Qt::Key> keys;
  std::vector<int> expected;
};

// Joins the tab bar fixture with a parameter, so the same key test runs once per layout direction.
class TabBarKeysTest : public TabBarTest, public testing::WithParamInterface<ArrowCase> {};

TEST_P(TabBarKeysTest, ArrowKeysMoveAsTheyPointOnScreen) {
  const ArrowCase& c = GetParam();
  // Set on the window, from which the bar inherits its direction.
  window.setLayoutDirection(c.direction);
  show();
  tabs->setFocus(Qt::TabFocusReason);
  std::vector<int> seen;
  for (Qt::Key key : c.keys) {
    QTest::keyClick(tabs, key);
    seen.push_back(tabs->currentIndex());
  }
  EXPECT_EQ(seen, c.expected);
}

// Each expected entry is the current index after the key in the same place. A repeated index is an
// arrow pressed at the last tab on that side: the third Right keeps 2, and right to left the final
// Right keeps 0.
INSTANTIATE_TEST_SUITE_P(
    Directions, TabBarKeysTest,
    testing::Values(
        ArrowCase{Qt::LeftToRight,
                  {Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Left, Qt::Key_Home,
                   Qt::Key_End},
                  {1, 2, 2, 1, 0, 2}},
        ArrowCase{Qt::RightToLeft,
                  {Qt::Key_Left, Qt::Key_Left, Qt::Key_Right, Qt::Key_Right, Qt::Key_Right},
                  {1, 2, 1, 0, 0}}));

TEST_F(TabBarTest, WithDirectionalFocusArrowsPastTheEdgeAndUpOrDownLeaveTheBar) {
  std::unique_ptr<DirectionalFocus> directional(DirectionalFocus::install(*qApp));
  auto* beyond = new QWidget(&window);
  beyond->setFocusPolicy(Qt::StrongFocus);
  // Starts at x = 380, to the right of the bar's end at 360, so it is the target for an arrow that
  // leaves on that side.
  beyond->setGeometry(380, 10, 10, 10);
  auto* below = new QWidget(&window);
  below->setFocusPolicy(Qt::StrongFocus);
  below->setGeometry(150, 120, 60, 30);
  show();
  tabs->setFocus(Qt::TabFocusReason);
  QTest::keyClick(tabs, Qt::Key_Right);
  QTest::keyClick(tabs, Qt::Key_Right);
  EXPECT_EQ(tabs->currentIndex(), 2);
  EXPECT_TRUE(tabs->hasFocus());
  QTest::keyClick(tabs, Qt::Key_Right);
  EXPECT_TRUE(beyond->hasFocus());
  EXPECT_EQ(tabs->currentIndex(), 2);

  tabs->setFocus(Qt::TabFocusReason);
  QTest::keyClick(tabs, Qt::Key_Down);
  EXPECT_TRUE(below->hasFocus());
}

TEST_F(TabBarTest, RightToLeftPutsTheFirstTabAtTheRight) {
  window.setLayoutDirection(Qt::RightToLeft);
  show();
  EXPECT_GT(tabs->tabRect(0).left(), tabs->tabRect(2).left());
  // x = 10 falls in the leftmost 120 pixels, which hold the last tab in this direction.
  QTest::mouseClick(tabs, Qt::LeftButton, {}, QPoint(10, 24));
  EXPECT_EQ(tabs->currentIndex(), 2);
}

class TabbedPagesTest : public TabBarTest {
 protected:
  void SetUp() override {
    TabBarTest::SetUp();
    pages = new PageView(&window);
    pages->setGeometry(0, 48, 360, 200);
    for (int index = 0; index < 3; ++index) pages->addPage(new QWidget);
    // Linked once the three pages exist and before the window is shown, so the tests start with
    // bar and view in agreement.
    linkTabsToPages(*tabs, *pages);
    show();
  }
  PageView* pages = nullptr;
};

TEST_F(TabbedPagesTest, ChoosingATabSlidesThePagesAndTheIndicatorRidesAlong) {
  click(2);
  advance(150ms);
  EXPECT_GT(pages->position(), 0.0);
  // Exact equality holds because the bar takes over the view's position instead of running a slide
  // of its own beside it.
  EXPECT_DOUBLE_EQ(tabs->indicatorPosition(), pages->position());
  advance(300ms);
  EXPECT_EQ(pages->currentIndex(), 2);
  EXPECT_DOUBLE_EQ(tabs->indicatorPosition(), 2.0);
}

TEST_F(TabbedPagesTest, DraggingThePagesMovesTheIndicatorAndTheCurrentTab) {
  // The view's own events: its pages move under the pointer.
  QTest::mousePress(pages, Qt::LeftButton, {}, QPoint(300, 20));
  QTest::mouseMove(pages, QPoint(200, 20));
  QTest::mouseMove(pages, QPoint(90, 20));
  // The pointer went from x = 300 to 90, which is 210 of the 360 pixels of a page, or about 0.58.
  // That is past the halfway point, so page 1 is already current before the release.
  EXPECT_DOUBLE_EQ(pages->position(), 210.0 / 360);
  EXPECT_DOUBLE_EQ(tabs->indicatorPosition(), pages->position());
  EXPECT_EQ(tabs->currentIndex(), 1);
  QTest::mouseRelease(pages, Qt::LeftButton, {}, QPoint(90, 20));
  advance(400ms);
  // The release lets the view settle; 400 ms later the indicator has gone from 0.58 to exactly 1.
  EXPECT_EQ(tabs->currentIndex(), 1);
  EXPECT_DOUBLE_EQ(tabs->indicatorPosition(), 1.0);
}

}  // namespace
}  // namespace toolkit::ui
