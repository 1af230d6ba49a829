/*
 * Drives the onboarding screen the way a user would, with clicks, drags and key presses, and
 * checks the page, the dots, the button text, the accessible names and the location that follow.
 * The screen is built by a route, so a test calls open() first; that fills screen_, which drag()
 * and the test bodies then work through. Since animation time stands still, a test acts, advances
 * the clock by a known amount and only then reads an animated value. The change of location and
 * the write of the preferences end in their own time, so those are awaited with eventually().
 */
#include "app/auth/onboarding_screen.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

#include "app/auth/onboarding_page.h"
#include "app/auth/onboarding_pages.h"
#include "app/settings/preferences_sandbox.h"
#include "app/settings/preferences_store.h"
#include "app/settings/preferences_test_support.h"
#include "toolkit/testing/eventually.h"
#include "toolkit/testing/wait_for.h"
#include "toolkit/ui/animation/cubic_bezier_curve.h"
#include "toolkit/ui/animation/frame_clock.h"
#include "toolkit/ui/navigation/navigator_view.h"
#include "toolkit/ui/theme/theme_host.h"

namespace morvane {
namespace {

using namespace std::chrono_literals;
using toolkit::eventually;

// Stands in for pages whose content does not matter here: the sign-in destination and the router's
// error page.
std::unique_ptr<QWidget> blankPage(toolkit::ui::Route&) { return std::make_unique<QWidget>(); }

// The onboarding on a router of its own, in a shown window, on a frozen
// frame clock: animations move only when the test advances the clock.
class OnboardingScreenTest : public testing::Test {
 protected:
  void SetUp() override {
    // Frozen before a screen exists, so its animations start from a known instant and a test can
    // stop them exactly halfway.
    clock_.freeze(0ms);
    router_.addRoute(QStringLiteral("/onboarding"), [this](toolkit::ui::Route&) {
      return std::make_unique<OnboardingScreen>(router_);
    });
    auto* layout = new QVBoxLayout(&window_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new toolkit::ui::NavigatorView(router_.navigator(), &window_));
    new toolkit::ui::ThemeHost(&window_);
    window_.resize(430, 820);
  }

  void TearDown() override {
    // The layout direction belongs to the whole application and the clock to the thread. Both
    // outlive the fixture, so a right-to-left or frozen setting would leak into later tests.
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    clock_.unfreeze();
  }

  // Sets the direction before the route is opened, so the screen is built under it. It may be
  // called again within one test, as the swipe test does; screen_ is then read anew from the top
  // of the navigator.
  void open(Qt::LayoutDirection direction = Qt::LeftToRight) {
    QGuiApplication::setLayoutDirection(direction);
    toolkit::waitFor(router_.go(QStringLiteral("/onboarding")));
    window_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
    window_.activateWindow();
    // Qt reports a focus widget only in an active window, so the Tab test depends on this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
    // Carries the route's transition to its end; on the frozen clock the page would otherwise stay
    // where the transition began.
    clock_.advance(toolkit::ui::NavigatorView::kTransitionDuration);
    screen_ = qobject_cast<OnboardingScreen*>(router_.navigator().top()->page());
    ASSERT_NE(screen_, nullptr);
  }

  // A horizontal drag across the current page, pixels to the right; the
  // points stay put on the pager while the page moves under them.
  void drag(int dx) {
    // The events go to the page but are planned in pager coordinates. `at` converts through global
    // coordinates at the moment of each call, because the page has already moved since the
    // previous event; a point converted once in advance would drift with it.
    toolkit::ui::PageView& pager = screen_->pager();
    QWidget* page = pager.page(pager.currentIndex());
    const auto at = [&](QPoint inPager) { return page->mapFromGlobal(pager.mapToGlobal(inPager)); };
    // Centres the drag on the pager. With a width of 430 and dx = -300 it starts at x = 215 + 150
    // = 365 and ends at 65, so both ends stay inside.
    const QPoint from(pager.width() / 2 - dx / 2, pager.height() / 3);
    QTest::mousePress(page, Qt::LeftButton, {}, at(from));
    QTest::mouseMove(page, at(from + QPoint(dx / 2, 0)));
    QTest::mouseMove(page, at(from + QPoint(dx, 0)));
    QTest::mouseRelease(page, Qt::LeftButton, {}, at(from + QPoint(dx, 0)));
    // Time for the released page to settle, since it cannot move while the clock is frozen.
    clock_.advance(400ms);
  }

  // Waits for the location first; the expectation after it prints the actual location if the two
  // differ.
  void arriveAt(const QString& location) {
    eventually([&] { return router_.location() == location; }, "arrives at " + location.toStdString());
    EXPECT_EQ(router_.location(), location);
  }

  PreferencesSandbox sandbox_;
  toolkit::ui::FrameClock& clock_ = toolkit::ui::FrameClock::forCurrentThread();
  QWidget window_;
  toolkit::ui::Router router_{[](toolkit::ui::Route& route, const toolkit::ui::RouteError&) {
    return blankPage(route);
  }};
  OnboardingScreen* screen_ = nullptr;
};

TEST_F(OnboardingScreenTest, ShowsTheThreePagesInOrder) {
  open();
  ASSERT_EQ(screen_->pager().count(), 3);
  const QStringList titles{"Total privacy, one tap", "Servers worldwide", "All your devices"};
  for (int index = 0; index < 3; ++index) {
    // The cast checks the page's type as well, and the assertion stops the test before a null page
    // is used.
    auto* page = dynamic_cast<OnboardingPage*>(screen_->pager().page(index));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->title()->text(), titles[index]);
    EXPECT_EQ(page->body()->text(), onboardingPages()[size_t(index)].body);
  }
  // The loop compares the pages with the same table that is read here, so it cannot notice an edit
  // to the table. These literals pin one text and one colour of the table itself.
  EXPECT_EQ(onboardingPages()[1].body,
            "Jump to any country for speed or access. The app picks the fastest server for you, or choose your "
            "own in a tap.");
  EXPECT_EQ(onboardingPages()[2].accent, QColor::fromRgb(0x8B5CF6));
  EXPECT_TRUE(screen_->pager().page(0)->isVisible());
  EXPECT_EQ(screen_->nextButton().text(), "Next");
}

TEST_F(OnboardingScreenTest, NextTurnsThePageIn300MsOnItsCurveAndTheLastReadsGetStarted) {
  open();
  QTest::mouseClick(&screen_->nextButton(), Qt::LeftButton);
  clock_.advance(150ms);
  // 150 of 300 ms is t = 0.5 in time; the position at that moment is the curve's value there, not
  // 0.5, so this checks both the duration and the curve.
  EXPECT_NEAR(screen_->pager().position(), toolkit::ui::CubicBezierCurve(0, 0, 0.58, 1).transform(0.5), 1e-9);
  clock_.advance(150ms);
  // Exact equality is intended: a finished turn must land on the whole page, with no remainder
  // from the curve.
  EXPECT_EQ(screen_->pager().position(), 1.0);
  EXPECT_EQ(screen_->currentIndex(), 1);
  EXPECT_EQ(screen_->nextButton().text(), "Next");

  QTest::mouseClick(&screen_->nextButton(), Qt::LeftButton);
  clock_.advance(300ms);
  EXPECT_EQ(screen_->currentIndex(), 2);
  EXPECT_EQ(screen_->nextButton().text(), "Get started");
  // A screen reader must hear the new text too, not the name the button had on the earlier pages.
  EXPECT_EQ(QAccessible::queryAccessibleInterface(&screen_->nextButton())->text(QAccessible::Name), "Get started");
}

TEST_F(OnboardingScreenTest, TheCurrentDotWidensAndTakesThePageAccentOver250Ms) {
  open();
  const QColor green = onboardingPages()[1].accent;
  EXPECT_EQ(screen_->dots().dots()[0], (PageDotsPainter::Dot{PageDots::kCurrentWidth, onboardingPages()[0].accent}));
  EXPECT_EQ(screen_->dots().dots()[1], (PageDotsPainter::Dot{PageDots::kDotWidth, PageDots::kDim}));

  // The index is expected to change with no clock advance, so the time that passes below belongs
  // to the dots alone.
  screen_->pager().jumpToPage(1);
  EXPECT_EQ(screen_->currentIndex(), 1);
  clock_.advance(125ms);
  const auto halfway = screen_->dots().dots();
  EXPECT_GT(halfway[1].width, PageDots::kDotWidth);
  EXPECT_LT(halfway[1].width, PageDots::kCurrentWidth);
  EXPECT_GT(halfway[0].width, PageDots::kDotWidth);
  // One dot widens by as much as the other narrows: (24 - 16t) + (8 + 16t) = 32 for any t. The row
  // therefore keeps its width during the change.
  EXPECT_NEAR(halfway[0].width + halfway[1].width, PageDots::kCurrentWidth + PageDots::kDotWidth, 1e-9);
  clock_.advance(125ms);
  EXPECT_EQ(screen_->dots().dots()[1], (PageDotsPainter::Dot{PageDots::kCurrentWidth, green}));
  EXPECT_EQ(screen_->dots().dots()[0], (PageDotsPainter::Dot{PageDots::kDotWidth, PageDots::kDim}));
  EXPECT_EQ(screen_->dots().accessibleName(), "Page 2 of 3");
}

TEST_F(OnboardingScreenTest, SwipesFollowTheReadingDirection) {
  struct Case {
    Qt::LayoutDirection direction;
    int onwards;  // a drag this far goes to the next page
  };
  // Reading onwards means dragging left in a left-to-right layout and right in a right-to-left
  // one. The drag back then has to undo it, which also returns the pager to page 0.
  for (const Case c : {Case{Qt::LeftToRight, -300}, Case{Qt::RightToLeft, 300}}) {
    SCOPED_TRACE(c.direction == Qt::LeftToRight ? "ltr" : "rtl");
    open(c.direction);
    drag(c.onwards);
    EXPECT_EQ(screen_->currentIndex(), 1);
    EXPECT_EQ(screen_->dots().current(), 1);
    drag(-c.onwards);
    EXPECT_EQ(screen_->currentIndex(), 0);
  }
}

TEST_F(OnboardingScreenTest, EveryControlIsReachedByTabAndTheKeysTurnThePages) {
  open();
  toolkit::ui::TextButton& skip = screen_->skipButton();
  toolkit::ui::FilledButton& next = screen_->nextButton();
  for (QAbstractButton* button : {static_cast<QAbstractButton*>(&skip), static_cast<QAbstractButton*>(&next)}) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::Button);
    EXPECT_FALSE(accessible->text(QAccessible::Name).isEmpty());
  }
  EXPECT_EQ(QAccessible::queryAccessibleInterface(&skip)->text(QAccessible::Name), "Skip");

  // Tab is sent to whichever widget has the focus. From "Skip" it must reach "Next" and then wrap
  // round to "Skip", which shows that no other widget takes a Tab stop.
  skip.setFocus(Qt::TabFocusReason);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), &next);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), &skip);

  // The keys are sent to the buttons, not to the screen, because in use a button holds the focus;
  // the page must turn all the same.
  QTest::keyClick(&next, Qt::Key_PageDown);
  clock_.advance(300ms);
  EXPECT_EQ(screen_->currentIndex(), 1);
  QTest::keyClick(&skip, Qt::Key_PageDown);
  clock_.advance(300ms);
  EXPECT_EQ(screen_->currentIndex(), 2);
  QTest::keyClick(&next, Qt::Key_PageUp);
  clock_.advance(300ms);
  EXPECT_EQ(screen_->currentIndex(), 1);
}

TEST_F(OnboardingScreenTest, SkipGoesToSignInEvenFromTheFirstPage) {
  // Registered before the screen opens, so that "Skip" has a route to arrive at.
  router_.addRoute(QStringLiteral("/login"), blankPage);
  open();
  QTest::mouseClick(&screen_->skipButton(), Qt::LeftButton);
  arriveAt(QStringLiteral("/login"));
  // The write was only started; the next start reads it from the file.
  eventually([] { return readFileBytes(preferencesFilePath()).contains("onboarding_seen_v1"); }, "the flag is saved");
  EXPECT_TRUE(readFileBytes(preferencesFilePath()).contains("\"onboarding_seen_v1\""));
}

}  // namespace
}  // namespace morvane
