/*
 * Runs a SnackBarHost on two separate clocks: a manual timer for the hide times and advance() for
 * the fades. Colours are read from a grab of the whole root, so they prove both the opacity and
 * that the bar lies above the page.
 */
#include "toolkit/ui/overlay/snack_bar_host.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QImage>
#include <QLabel>
#include <memory>

#include "toolkit/ui/overlay/tests/manual_deadline_timer.h"
#include "toolkit/ui/overlay/tests/overlay_test_root.h"

namespace toolkit::ui {
namespace {

using std::chrono::milliseconds;

const QColor kGreen("#10B981");
const QColor kRed("#EF4444");

class SnackBarHostTest : public OverlayTestRoot {
 protected:
  void SetUp() override {
    OverlayTestRoot::SetUp();
    auto owned = std::make_unique<ManualDeadlineTimer>();
    // The host owns the timer; this pointer is kept to move its time.
    timer = owned.get();
    host = new SnackBarHost(&root, std::move(owned));
    // Created after the host and filled, the page would cover the bar if the host didn't raise
    // itself.
    page = new QLabel("Settings", &root);
    page->setGeometry(root.rect());
    page->setAutoFillBackground(true);
    page->show();
  }

  // What the user sees a little inside the panel's leading end.
  QColor shownColour() {
    const QImage frame = root.grab().toImage();
    return frame.pixelColor(host->geometry().left() + 4, host->geometry().center().y());
  }

  ManualDeadlineTimer* timer = nullptr;
  SnackBarHost* host = nullptr;
  QLabel* page = nullptr;
};

TEST_F(SnackBarHostTest, ShowsTheQueueOneAtATimeAboveThePage) {
  showSnackBar(page, {"Password changed successfully", kGreen, milliseconds(4000)});
  showSnackBar(page, {"Could not update profile", kRed, milliseconds(2000)});
  EXPECT_EQ(&SnackBarHost::of(page), host);
  ASSERT_TRUE(host->isVisible());
  // QRect::bottom() is the last row inside, so the panel ends at 640 - 16 - 1 = 623.
  EXPECT_EQ(host->geometry().bottom(), 640 - SnackBarHost::kMargin - 1);
  EXPECT_EQ(host->width(), 400 - 2 * SnackBarHost::kMargin);

  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(host);
  EXPECT_EQ(accessible->role(), QAccessible::AlertMessage);
  EXPECT_EQ(accessible->text(QAccessible::Name), "Password changed successfully");

  // The fade starts at opacity 0, so the page still shows through.
  EXPECT_NE(shownColour(), kGreen);
  advance(SnackBarHost::kFadeDuration);
  EXPECT_EQ(shownColour(), kGreen);

  // One millisecond before the deadline the bar must still be fully shown.
  timer->advanceTo(milliseconds(3999));
  EXPECT_EQ(shownColour(), kGreen);
  timer->advanceTo(milliseconds(4000));
  // It fades out before the next one comes.
  EXPECT_EQ(accessible->text(QAccessible::Name), "Password changed successfully");
  advance(SnackBarHost::kFadeDuration);
  EXPECT_EQ(accessible->text(QAccessible::Name), "Could not update profile");
  // The second bar's 2000 ms count from when it becomes current, at 4000 on the manual timer, and
  // not from when it was queued. Fades don't move that timer.
  EXPECT_EQ(host->queue().hideTime(), milliseconds(6000));
  advance(SnackBarHost::kFadeDuration);
  EXPECT_EQ(shownColour(), kRed);

  timer->advanceTo(milliseconds(6000));
  advance(SnackBarHost::kFadeDuration);
  // With nothing left waiting, the end of the fade-out hides the host.
  EXPECT_FALSE(host->isVisible());
}

}  // namespace
}  // namespace toolkit::ui
