/*
 * Exercises the holds with real threads: one that must wait for a release, and two that a stop
 * must free together.
 */
#include "testbed/backend/answer_holds.h"

#include <gtest/gtest.h>

#include <thread>

namespace morvane::testbed {
namespace {

// Releasing before the thread waits would have no effect on it, and join would then block for the
// 24-hour limit.
void waitUntilHeld(AnswerHolds& holds, int count) {
  while (holds.heldCount() != count) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

TEST(AnswerHolds, OnlyTheNextAnswerOfTheNamedEndpointWaitsUntilReleased) {
  // Held for good unless released.
  AnswerHolds holds(std::chrono::hours(24));
  holds.holdNext("POST", "/auth/refresh");
  // Neither a different method nor a different path matches, so both calls return and leave the
  // hold pending.
  holds.afterHandling("GET", "/auth/refresh");
  holds.afterHandling("POST", "/auth/logout");
  EXPECT_EQ(holds.heldCount(), 0);

  std::thread held([&] { holds.afterHandling("POST", "/auth/refresh"); });
  waitUntilHeld(holds, 1);
  holds.afterHandling("POST", "/auth/refresh");  // the one after goes out at once
  holds.release();
  held.join();
  EXPECT_EQ(holds.heldCount(), 0);
}

TEST(AnswerHolds, StoppingEndsEveryWait) {
  AnswerHolds holds(std::chrono::hours(24));
  holds.holdNext("POST", "/a");
  holds.holdNext("POST", "/b");
  std::thread first([&] { holds.afterHandling("POST", "/a"); });
  std::thread second([&] { holds.afterHandling("POST", "/b"); });
  waitUntilHeld(holds, 2);
  // No release is involved, so only the stop can let both joins finish promptly.
  holds.stop();
  first.join();
  second.join();
}

}  // namespace
}  // namespace morvane::testbed
