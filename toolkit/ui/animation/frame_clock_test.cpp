/*
 * Tests when the frame timer runs and which tickers get frames. The first tests use real time and
 * the real timer, with windows that are truly exposed, while the FrozenFrameClock tests step the
 * time by hand. Both work on the one clock of this thread, so a ticker left active on a shown
 * window would disturb the isRunning() checks of the next test.
 */
#include "toolkit/ui/animation/frame_clock.h"

#include <gtest/gtest.h>

#include <QEvent>
#include <QTest>
#include <QWidget>
#include <memory>

#include "toolkit/ui/animation/ticker.h"

namespace toolkit::ui {
namespace {

using namespace std::chrono_literals;

std::unique_ptr<QWidget> shownWindow() {
  auto window = std::make_unique<QWidget>();
  window->resize(100, 100);
  window->show();
  // EXPECT, not ASSERT, because a fatal assertion cannot be used in a function that returns a
  // value.
  EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  return window;
}

// Counts the timer events that reach the clock: each is a wake-up.
class WakeCounter : public QObject {
 public:
  WakeCounter() { FrameClock::forCurrentThread().installEventFilter(this); }
  ~WakeCounter() override { FrameClock::forCurrentThread().removeEventFilter(this); }
  int wakes = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Timer) ++wakes;
    // False passes the event on. Returning true would swallow it, and the clock would deliver no
    // frames.
    return false;
  }
};

TEST(FrameClock, NoActiveTickerWakesNoTimer) {
  const auto window = shownWindow();
  Ticker idle(window.get());
  EXPECT_FALSE(FrameClock::forCurrentThread().isRunning());
  idle.start();
  EXPECT_TRUE(FrameClock::forCurrentThread().isRunning());
  idle.stop();
  EXPECT_FALSE(FrameClock::forCurrentThread().isRunning());
}

TEST(FrameClock, ATickerOnAHiddenWindowGetsNoFrameWhileAShownOneTicks) {
  const auto shown = shownWindow();
  QWidget hidden;
  int hiddenFrames = 0;
  int shownFrames = 0;
  Ticker onHidden(&hidden, [&] { ++hiddenFrames; });
  onHidden.start();
  EXPECT_FALSE(FrameClock::forCurrentThread().isRunning());

  WakeCounter counter;
  Ticker onShown(shown.get(), [&] { ++shownFrames; });
  onShown.start();
  // Runs the event loop until the condition holds, so the real timer can fire.
  QTRY_VERIFY(shownFrames >= 3);
  onShown.stop();
  EXPECT_FALSE(FrameClock::forCurrentThread().isRunning());
  EXPECT_GE(counter.wakes, 3);
  EXPECT_EQ(hiddenFrames, 0);
}

TEST(FrameClock, HidingTheWindowStopsTheTimerAndShowingItStartsItAgain) {
  const auto window = shownWindow();
  QWidget child(window.get());
  child.show();
  Ticker ticker(&child);
  ticker.start();
  EXPECT_TRUE(FrameClock::forCurrentThread().isRunning());

  // The ticker is bound to the child, which is hidden along with its window without a hide() call
  // of its own.
  window->hide();
  EXPECT_FALSE(FrameClock::forCurrentThread().isRunning());

  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  EXPECT_TRUE(FrameClock::forCurrentThread().isRunning());

  child.hide();
  EXPECT_FALSE(FrameClock::forCurrentThread().isRunning());
}

class FrozenFrameClock : public testing::Test {
 protected:
  void SetUp() override { clock.freeze(1000ms); }
  void TearDown() override { clock.unfreeze(); }
  FrameClock& clock = FrameClock::forCurrentThread();
};

TEST_F(FrozenFrameClock, GivesExactTimesAndAdvanceDeliversOneFrame) {
  const auto window = shownWindow();
  int frames = 0;
  Ticker ticker(window.get(), [&] { ++frames; });
  ticker.start();

  EXPECT_EQ(clock.now(), 1000ms);
  EXPECT_EQ(ticker.elapsed(), 0ms);
  clock.advance(16ms);
  EXPECT_EQ(clock.now(), 1016ms);
  EXPECT_EQ(ticker.elapsed(), 16ms);
  EXPECT_EQ(frames, 1);

  clock.unfreeze();
  EXPECT_GE(clock.now(), 1016ms);
  // Real time has gone on since unfreeze(), so the upper bound is loose: it catches a jump in
  // time, not a slow machine.
  EXPECT_LT(clock.now(), 1016ms + 60s);
}

TEST_F(FrozenFrameClock, ATickerDeletedByAnEarlierTickersFrameIsNotCalled) {
  const auto window = shownWindow();
  std::unique_ptr<Ticker> victim;
  int victimFrames = 0;
  // Made before the victim, so it comes first in the clock's list. When its callback runs, the
  // victim has already been picked for the same frame.
  Ticker deleter(window.get(), [&] { victim.reset(); });
  victim = std::make_unique<Ticker>(window.get(), [&] { ++victimFrames; });
  deleter.start();
  victim->start();
  clock.advance(16ms);
  EXPECT_EQ(victim, nullptr);
  EXPECT_EQ(victimFrames, 0);
}

}  // namespace
}  // namespace toolkit::ui
