/*
 * Drives AnimationController with the thread's frame clock frozen, so time moves by exact steps
 * and no test waits. A clock.advance() adds to the time, delivers one frame to the tickers on
 * shown widgets, then lets the clock decide whether its timer is still needed. Values are read
 * after that, signals are recorded by QSignalSpy, and isRunning() tells whether an animation still
 * keeps the timer awake. The clock and the reduced motion switch are shared beyond a single test,
 * so the fixture sets them back.
 */
#include "toolkit/ui/animation/animation_controller.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <QWidget>
#include <vector>

#include "toolkit/ui/animation/reduced_motion.h"

namespace toolkit::ui {
namespace {

using namespace std::chrono_literals;

// A shown owner on a frozen clock: values are exact, and advance() delivers
// the frame that ends a run.
class AnimationControllerTest : public testing::Test {
 protected:
  // The clock is frozen before any controller exists, so runs start at exactly 0. The owner has to
  // be exposed as well: the clock skips tickers whose window is not, and a run's end would then go
  // unreported.
  void SetUp() override {
    clock.freeze(0ms);
    owner.resize(50, 50);
    owner.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
  }
  // Reduced motion left on would make the runs of the next test end at once.
  void TearDown() override {
    ReducedMotion::setEnabled(false);
    clock.unfreeze();
  }

  // The same object that the controllers' tickers attach to, as long as the test stays on this
  // thread.
  FrameClock& clock = FrameClock::forCurrentThread();
  QWidget owner;
};

TEST_F(AnimationControllerTest, ForwardRunsOverTheDurationAndFinishesOnce) {
  AnimationController controller(&owner, 300ms);
  QSignalSpy finished(&controller, &AnimationController::finished);
  controller.forward();
  EXPECT_EQ(controller.status(), AnimationStatus::Forward);
  EXPECT_TRUE(clock.isRunning());

  // Each step is an increment, not a point in time: the frames fall at 75, 150, 270, 300 and 316
  // ms of a 300 ms run, and 270 / 300 gives 0.9. The last one lies past the end and shows that the
  // value stays at 1 and that finished() is not emitted again.
  const std::vector<std::pair<std::chrono::milliseconds, double>> steps = {
      {75ms, 0.25}, {75ms, 0.5}, {120ms, 0.9}, {30ms, 1.0}, {16ms, 1.0}};
  for (const auto& [by, expected] : steps) {
    clock.advance(by);
    EXPECT_DOUBLE_EQ(controller.value(), expected) << "at " << clock.now().count() << " us";
  }
  EXPECT_EQ(finished.count(), 1);
  EXPECT_EQ(controller.status(), AnimationStatus::Completed);
  EXPECT_FALSE(controller.isAnimating());
  EXPECT_FALSE(clock.isRunning());
}

TEST_F(AnimationControllerTest, ReportsEachStatusOnce) {
  AnimationController controller(&owner, 100ms);
  QSignalSpy statuses(&controller, &AnimationController::statusChanged);
  controller.forward();
  // The halfway frame finds the status still Forward, which must not be reported a second time.
  clock.advance(50ms);
  clock.advance(50ms);
  controller.reverse();
  clock.advance(100ms);
  std::vector<AnimationStatus> seen;
  for (const QList<QVariant>& signal : statuses) seen.push_back(signal.at(0).value<AnimationStatus>());
  EXPECT_EQ(seen, (std::vector<AnimationStatus>{AnimationStatus::Forward, AnimationStatus::Completed,
                                                AnimationStatus::Reverse, AnimationStatus::Dismissed}));
}

TEST_F(AnimationControllerTest, AnimateToMovesAtTheFullRangePaceOrInTheTimeGiven) {
  struct Case {
    double from, target;
    std::optional<std::chrono::milliseconds> time;
    std::chrono::microseconds takes;
  };
  // At the full-range pace the time is the distance times 900 ms: 0.55 * 900 = 495 ms, the same in
  // both directions. A given time is used as it is, however short the distance.
  const std::vector<Case> cases = {
      {0.45, 1.0, std::nullopt, 495ms},
      {1.0, 0.45, std::nullopt, 495ms},
      {0.0, 0.45, 600ms, 600ms},
      {1.0, 0.0, 600ms, 600ms},
  };
  for (const Case& c : cases) {
    AnimationController controller(&owner, 900ms);
    controller.setValue(c.from);
    if (c.time) {
      controller.animateTo(c.target, *c.time);
    } else {
      controller.animateTo(c.target);
    }
    clock.advance(c.takes / 2);
    EXPECT_NEAR(controller.value(), (c.from + c.target) / 2, 1e-12);
    // Stops one microsecond short of the end, at 494999 us for a 495 ms run, to catch a run that
    // ends early. The next microsecond must end it.
    clock.advance(c.takes / 2 - 1us);
    EXPECT_TRUE(controller.isAnimating());
    clock.advance(1us);
    EXPECT_EQ(controller.value(), c.target);
    EXPECT_FALSE(controller.isAnimating());
  }
}

TEST_F(AnimationControllerTest, RepeatLoopsOnFromTheCurrentValue) {
  AnimationController controller(&owner, 1000ms);
  controller.setValue(0.5);
  controller.repeat();
  // From 0.5 each 250 ms adds 0.25. At 500 ms the loop reaches 1, which reads as 0 because the
  // next round begins there.
  const std::vector<double> expected = {0.75, 0.0, 0.25, 0.5, 0.75, 0.0};
  for (double value : expected) {
    clock.advance(250ms);
    EXPECT_NEAR(controller.value(), value, 1e-12);
  }
  EXPECT_TRUE(controller.isAnimating());
}

TEST_F(AnimationControllerTest, RepeatWithReverseGoesThereAndBack) {
  AnimationController controller(&owner, 1000ms);
  controller.repeat(true);
  // One round there and back takes 2000 ms. At the turning points the status already names the new
  // direction: Reverse at 1.0, Forward at 0.0.
  const std::vector<std::pair<double, AnimationStatus>> expected = {{0.5, AnimationStatus::Forward},
                                                                    {1.0, AnimationStatus::Reverse},
                                                                    {0.5, AnimationStatus::Reverse},
                                                                    {0.0, AnimationStatus::Forward},
                                                                    {0.5, AnimationStatus::Forward}};
  for (const auto& [value, status] : expected) {
    clock.advance(500ms);
    EXPECT_NEAR(controller.value(), value, 1e-12);
    EXPECT_EQ(controller.status(), status);
  }
}

TEST_F(AnimationControllerTest, ANewDurationKeepsTheValueAndChangesThePace) {
  AnimationController controller(&owner, 3000ms);
  controller.repeat();
  clock.advance(1500ms);
  // Changed at half of the old 3000 ms, so the value must stay 0.5. The other half then takes 850
  // / 2 = 425 ms and wraps to 0.
  controller.setDuration(850ms);
  EXPECT_NEAR(controller.value(), 0.5, 1e-12);
  clock.advance(425ms);
  EXPECT_NEAR(controller.value(), 0.0, 1e-12);
}

TEST_F(AnimationControllerTest, StopKeepsTheValueWithoutFinishing) {
  AnimationController controller(&owner, 200ms);
  QSignalSpy finished(&controller, &AnimationController::finished);
  controller.forward();
  clock.advance(50ms);
  controller.stop();
  // Far more than the 150 ms the run had left, so a run that was still going would show up as a
  // value of 1 or as a finished() signal.
  clock.advance(500ms);
  EXPECT_DOUBLE_EQ(controller.value(), 0.25);
  EXPECT_EQ(controller.status(), AnimationStatus::Forward);
  EXPECT_FALSE(controller.isAnimating());
  EXPECT_EQ(finished.count(), 0);
}

TEST_F(AnimationControllerTest, OnAHiddenOwnerTheValueFollowsTheClockWithoutATimer) {
  // Never shown, so its ticker is active but gives the clock no reason to run the timer. The value
  // is still right because it is computed from the time when asked: 40 of 100 ms.
  QWidget hidden;
  AnimationController controller(&hidden, 100ms);
  controller.forward();
  EXPECT_FALSE(clock.isRunning());
  clock.advance(40ms);
  EXPECT_DOUBLE_EQ(controller.value(), 0.4);
}

TEST_F(AnimationControllerTest, UnderReducedMotionARunEndsAtOnceAtItsEndValue) {
  ReducedMotion::setEnabled(true);
  AnimationController controller(&owner, 300ms);
  QSignalSpy finished(&controller, &AnimationController::finished);

  // No advance() follows: the end value, the status and finished() must all be there when
  // forward() returns.
  controller.forward();
  EXPECT_EQ(controller.value(), 1.0);
  EXPECT_EQ(controller.status(), AnimationStatus::Completed);
  EXPECT_EQ(finished.count(), 1);

  controller.animateTo(0.45, 600ms);
  EXPECT_EQ(controller.value(), 0.45);
  EXPECT_EQ(finished.count(), 2);

  controller.repeat();
  EXPECT_FALSE(controller.isAnimating());
  EXPECT_EQ(controller.value(), 0.45);
  EXPECT_FALSE(clock.isRunning());
}

TEST_F(AnimationControllerTest, SwitchingReducedMotionOnEndsTheRunningAnimations) {
  AnimationController run(&owner, 300ms);
  AnimationController loop(&owner, 300ms);
  QSignalSpy finished(&run, &AnimationController::finished);
  run.forward();
  loop.repeat();
  // Both stand at 100 / 300, a third of the way. The switch then takes the run to 1 but leaves the
  // loop at 1/3, and the later 100 ms must not move it.
  clock.advance(100ms);

  ReducedMotion::setEnabled(true);
  EXPECT_EQ(run.value(), 1.0);
  EXPECT_EQ(finished.count(), 1);
  EXPECT_FALSE(loop.isAnimating());
  EXPECT_FALSE(clock.isRunning());
  clock.advance(100ms);
  EXPECT_NEAR(loop.value(), 1.0 / 3, 1e-12);
}

TEST_F(AnimationControllerTest, AHeldLoopGoesOnWhenReducedMotionEnds) {
  ReducedMotion::setEnabled(true);
  AnimationController spinner(&owner, 1000ms);
  AnimationController stopped(&owner, 1000ms);
  spinner.repeat();
  stopped.repeat();
  // Stopping a held loop also drops the hold, so the end of reduced motion must not bring this one
  // back.
  stopped.stop();
  clock.advance(500ms);
  EXPECT_EQ(spinner.value(), 0.0);

  ReducedMotion::setEnabled(false);
  // The 500 ms spent on hold do not count: the loop goes on from 0 and makes 250 of 1000 ms.
  clock.advance(250ms);
  EXPECT_DOUBLE_EQ(spinner.value(), 0.25);
  EXPECT_TRUE(spinner.isAnimating());
  EXPECT_FALSE(stopped.isAnimating());
}

}  // namespace
}  // namespace toolkit::ui
