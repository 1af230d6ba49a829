/*
 * Drives the queue with a clock that moves only on request and checks when each message shows,
 * leaves and gives way to the next. The fixture records every change the queue reports, so a test
 * can compare the whole sequence at its end. Two signals move a message along: the timer's wake-up
 * ends its showing, and the hidden() call, made here in place of a view, ends its leaving.
 */
#include "toolkit/ui/overlay/snack_bar_queue.h"

#include <gtest/gtest.h>

#include <QString>
#include <optional>
#include <vector>

#include "toolkit/ui/overlay/tests/manual_deadline_timer.h"

namespace toolkit::ui {
namespace {

using std::chrono::milliseconds;
using Phase = SnackBarQueue::Phase;

class SnackBarQueueTest : public testing::Test {
 protected:
  SnackBarQueueTest() {
    queue.setOnChanged([this] {
      seen.push_back(queue.current() ? queue.current()->text.toStdString() + " " + phaseName()
                                     : std::string("idle"));
    });
  }

  // Asked only while there is a current message, so Idle gets no name of its own.
  std::string phaseName() const { return queue.phase() == Phase::Showing ? "showing" : "leaving"; }

  ManualDeadlineTimer timer;
  // Built from timer, which must stay declared above it: members are constructed in declaration
  // order.
  SnackBarQueue queue{timer};
  std::vector<std::string> seen;
};

TEST_F(SnackBarQueueTest, ShowsEachForItsDurationAndTheNextOnceTheCurrentOneHid) {
  queue.enqueue({"Saved", QColor("#10B981"), milliseconds(4000)});
  queue.enqueue({"Failed", QColor("#EF4444"), milliseconds(2000)});
  EXPECT_EQ(queue.hideTime(), milliseconds(4000));
  EXPECT_EQ(timer.deadline(), milliseconds(4000));
  EXPECT_EQ(queue.waiting(), 1);

  timer.advanceTo(milliseconds(3999));
  EXPECT_EQ(queue.phase(), Phase::Showing);
  timer.advanceTo(milliseconds(4000));
  EXPECT_EQ(queue.phase(), Phase::Leaving);
  EXPECT_EQ(queue.hideTime(), std::nullopt);
  // Nothing wakes while the view fades the leaving one out.
  EXPECT_EQ(timer.deadline(), std::nullopt);

  // The fade took 250 ms. The next message's 2000 ms count from the hidden() call, not from the
  // 4000 ms deadline, hence 4250 + 2000 = 6250.
  timer.advanceTo(milliseconds(4250));
  queue.hidden();
  EXPECT_EQ(queue.current()->text, "Failed");
  EXPECT_EQ(queue.hideTime(), milliseconds(6250));
  EXPECT_EQ(timer.deadline(), milliseconds(6250));

  timer.advanceTo(milliseconds(6250));
  queue.hidden();
  EXPECT_EQ(queue.phase(), Phase::Idle);
  EXPECT_EQ(timer.deadline(), std::nullopt);
  EXPECT_EQ(seen, (std::vector<std::string>{"Saved showing", "Saved leaving", "Failed showing",
                                            "Failed leaving", "idle"}));
}

TEST_F(SnackBarQueueTest, OneGivenWhileIdleShowsAtOnceAndTimesFromThen) {
  timer.advanceTo(milliseconds(10000));
  queue.enqueue({"Export copied to clipboard", QColor(), milliseconds(4000)});
  EXPECT_EQ(queue.phase(), Phase::Showing);
  EXPECT_EQ(queue.hideTime(), milliseconds(14000));
}

TEST_F(SnackBarQueueTest, AHiddenReportWhileOneStillShowsChangesNothing) {
  queue.enqueue({"Saved", QColor(), milliseconds(4000)});
  queue.enqueue({"Failed", QColor(), milliseconds(4000)});
  queue.hidden();
  EXPECT_EQ(queue.current()->text, "Saved");
  EXPECT_EQ(queue.hideTime(), milliseconds(4000));
}

}  // namespace
}  // namespace toolkit::ui
