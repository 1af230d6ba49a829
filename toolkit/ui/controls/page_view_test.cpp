/*
 * Checks the page view through simulated pointer and key events, then the settling rule and the
 * speed measurement on their own. The view tests share a fixture with three pages of 300 by 200
 * and a button on the first; they act, step time with advance(), and compare position, page
 * geometry and signals. Most call show() first, because a hidden view jumps instead of sliding.
 * The last two groups need no widgets and use plain numbers.
 */
#include "toolkit/ui/controls/page_view.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include "toolkit/ui/controls/controls_test_fixture.h"
#include "toolkit/ui/controls/filled_button.h"
#include "toolkit/ui/controls/page_drag.h"

namespace toolkit::ui {
namespace {

using namespace std::chrono_literals;

constexpr int kWidth = 300;
constexpr int kHeight = 200;

class PageViewTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    window.resize(kWidth, kHeight);
    pages = new PageView(&window);
    pages->setGeometry(0, 0, kWidth, kHeight);
    for (int index = 0; index < 3; ++index) {
      auto* page = new QWidget;
      page->setObjectName(QStringLiteral("page %1").arg(index));
      pages->addPage(page);
    }
    button = new FilledButton(QStringLiteral("On the first page"), pages->page(0));
    // The button covers x 50 to 250 and y 80 to 120, so events at y 20 miss it and those at y 100
    // hit it.
    button->setGeometry(50, 80, 200, 40);
  }

  // Pointer events for a widget that moves with the pages, at points of the view.
  static void press(QWidget* on, QPoint inView) {
    QTest::mousePress(on, Qt::LeftButton, {}, local(on, inView));
  }
  static void move(QWidget* on, QPoint inView) { QTest::mouseMove(on, local(on, inView)); }
  static void release(QWidget* on, QPoint inView) {
    QTest::mouseRelease(on, Qt::LeftButton, {}, local(on, inView));
  }
  // Has to be worked out anew for each event, because the widget moves with its page during a
  // drag. The view fills the window from its corner, so view and window points are the same.
  static QPoint local(QWidget* on, QPoint inView) {
    return on->mapFromGlobal(on->window()->mapToGlobal(inView));
  }

  static void drag(QWidget* on, QPoint from, QPoint to) {
    press(on, from);
    // The stop halfway gives the view a move that starts the drag before the one that ends it.
    move(on, (from + to) / 2);
    move(on, to);
    release(on, to);
  }

  int pageX(int index) const { return pages->page(index)->geometry().x(); }

  PageView* pages = nullptr;
  FilledButton* button = nullptr;
};

TEST_F(PageViewTest, PagesFollowADragAndSettleOnTheNextPage) {
  show();
  QWidget* first = pages->page(0);
  press(first, QPoint(250, 20));
  move(first, QPoint(200, 20));
  move(first, QPoint(100, 20));
  // From x 250 to 100 is 150 pixels, half of the 300 wide view.
  EXPECT_DOUBLE_EQ(pages->position(), 0.5);
  EXPECT_EQ(pageX(0), -150);
  EXPECT_EQ(pageX(1), 150);
  EXPECT_TRUE(pages->page(1)->isVisible());

  // At exactly 0.5 both rounding and a forward fling lead to page 1, so the result does not hang
  // on the measured speed.
  release(first, QPoint(100, 20));
  EXPECT_TRUE(pages->isMoving());
  // Longer than the longest settle of 300 ms.
  advance(400ms);
  EXPECT_DOUBLE_EQ(pages->position(), 1.0);
  EXPECT_EQ(pages->currentIndex(), 1);
  EXPECT_EQ(pageX(1), 0);
  EXPECT_FALSE(pages->page(0)->isVisible());
  EXPECT_FALSE(pages->isMoving());
}

TEST_F(PageViewTest, DragThatStartsOnAButtonMovesThePagesWithoutClickingIt) {
  show();
  QSignalSpy clicked(button, &QAbstractButton::clicked);
  // 180 of 300 pixels is 0.6 pages, which settles on page 1 with or without a fling.
  drag(button, QPoint(240, 100), QPoint(60, 100));
  advance(400ms);
  EXPECT_EQ(clicked.count(), 0);
  EXPECT_FALSE(button->isDown());
  EXPECT_EQ(pages->currentIndex(), 1);
}

TEST_F(PageViewTest, DragDoesNotPassTheFirstOrTheLastPage) {
  show();
  // The pull of 260 pixels towards earlier pages is clamped away entirely, so the position is 0
  // right after the release.
  drag(pages->page(0), QPoint(20, 20), QPoint(280, 20));
  EXPECT_DOUBLE_EQ(pages->position(), 0.0);
  advance(400ms);
  EXPECT_EQ(pages->currentIndex(), 0);
}

TEST_F(PageViewTest, AnimateToPageSlidesAlongTheCurveInTheGivenTime) {
  show();
  QSignalSpy current(pages, &PageView::currentChanged);
  pages->animateToPage(2, 300ms, curves::linear);
  // Two pages in 300 ms on a straight line: 1 page after 150 ms, 1.5 after 225 ms.
  advance(150ms);
  EXPECT_DOUBLE_EQ(pages->position(), 1.0);
  EXPECT_EQ(pageX(0), -300);
  EXPECT_EQ(pageX(1), 0);
  EXPECT_EQ(pageX(2), 300);

  advance(75ms);
  EXPECT_DOUBLE_EQ(pages->position(), 1.5);
  advance(75ms);
  EXPECT_DOUBLE_EQ(pages->position(), 2.0);
  EXPECT_EQ(pageX(2), 0);
  // The nearest page changes at 0.5 and again at 1.5, which gives exactly two signals.
  ASSERT_EQ(current.count(), 2);
  EXPECT_EQ(current.at(0).at(0).toInt(), 1);
  EXPECT_EQ(current.at(1).at(0).toInt(), 2);
}

TEST_F(PageViewTest, AnimateToPageOnACurveGivesTheCurvesValueMidway) {
  show();
  const CubicBezierCurve curve = curves::easeOutCubic;
  pages->animateToPage(1, 200ms, curve);
  advance(50ms);
  // 50 of 200 ms is a quarter of the time, and from page 0 to page 1 the position equals the
  // curve's own value.
  EXPECT_NEAR(pages->position(), curve.transform(0.25), 1e-9);
}

TEST_F(PageViewTest, RightToLeftLaysLaterPagesToTheLeftAndMirrorsTheDrag) {
  window.setLayoutDirection(Qt::RightToLeft);
  show();
  EXPECT_EQ(pageX(0), 0);
  pages->animateToPage(1, 200ms, curves::linear);
  advance(100ms);
  // At 0.5 the offsets change sign: page 0 lies at (0 - 0.5) * 300 * -1 = 150 and page 1 at -150.
  EXPECT_EQ(pageX(0), 150);
  EXPECT_EQ(pageX(1), -150);
  advance(100ms);
  EXPECT_EQ(pageX(1), 0);

  // Dragging to the right goes on to later pages.
  QWidget* second = pages->page(1);
  press(second, QPoint(50, 20));
  move(second, QPoint(100, 20));
  move(second, QPoint(200, 20));
  // 150 pixels to the right add half a page to the 1 it started from.
  EXPECT_DOUBLE_EQ(pages->position(), 1.5);
  release(second, QPoint(200, 20));
  advance(400ms);
  EXPECT_EQ(pages->currentIndex(), 2);
}

TEST_F(PageViewTest, PageDownAndPageUpFromInsideAPageChangePages) {
  show();
  button->setFocus(Qt::TabFocusReason);
  // The button has no use for the key, so it travels up through the page to the view.
  QTest::keyClick(button, Qt::Key_PageDown);
  advance(400ms);
  EXPECT_EQ(pages->currentIndex(), 1);
  pages->page(1)->setFocusPolicy(Qt::StrongFocus);
  pages->page(1)->setFocus();
  QTest::keyClick(pages->page(1), Qt::Key_PageUp);
  advance(400ms);
  EXPECT_EQ(pages->currentIndex(), 0);
}

TEST_F(PageViewTest, AHiddenViewJumpsStraightToThePage) {
  // The window is not shown here, so the default duration is skipped and no animation starts.
  pages->animateToPage(2);
  EXPECT_DOUBLE_EQ(pages->position(), 2.0);
  EXPECT_FALSE(pages->isMoving());
}

struct SettleCase {
  double position;
  double pagesPerSecond;
  int expected;
};

class SettlePageTest : public testing::TestWithParam<SettleCase> {};

TEST_P(SettlePageTest, SettlesOnTheNearestPageOrTheNextOneAfterAFling) {
  const SettleCase& c = GetParam();
  EXPECT_EQ(settlePage(c.position, c.pagesPerSecond, 3), c.expected)
      << c.position << " at " << c.pagesPerSecond;
}

// With three pages: 1.49 at 0.2 is too slow for a fling and rounds to 1; 0.1 at 2 goes up to 1,
// and 0.9 at -2 down to 0. From 2.0 at 5 the target 3 is clamped to 2, and from 0.0 at -5 the
// target -1 to 0.
INSTANTIATE_TEST_SUITE_P(Releases, SettlePageTest,
                         testing::Values(SettleCase{0.4, 0, 0}, SettleCase{0.6, 0, 1},
                                         SettleCase{1.49, 0.2, 1}, SettleCase{0.1, 2, 1},
                                         SettleCase{0.9, -2, 0}, SettleCase{1.2, -0.2, 1},
                                         SettleCase{1.9, 5, 2}, SettleCase{2.0, 5, 2},
                                         SettleCase{0.0, -5, 0}));

TEST(DragVelocityTest, MeasuresTheLastMovesAndForgetsAPauseBeforeTheRelease) {
  DragVelocity velocity;
  velocity.add(1000, 0);
  velocity.add(1010, 10);
  velocity.add(1020, 30);
  // 30 pixels in 20 ms.
  EXPECT_DOUBLE_EQ(velocity.pixelsPerSecond(), 1500);
  // The samples at 1000 and 1010 are now too old and go; those at 1020 and 1500 stay, both at 30,
  // so nothing moved.
  velocity.add(1500, 30);
  EXPECT_DOUBLE_EQ(velocity.pixelsPerSecond(), 0);
}

}  // namespace
}  // namespace toolkit::ui
