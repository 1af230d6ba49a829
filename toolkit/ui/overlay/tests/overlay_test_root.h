#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <QWidget>
#include <chrono>

#include "toolkit/ui/animation/frame_clock.h"

namespace toolkit::ui {

// A shown, active root view on a frozen frame clock: animations move only
// when the test advances the clock.
class OverlayTestRoot : public testing::Test {
 protected:
  void SetUp() override {
    root.resize(400, 640);
    root.show();
    root.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&root));
    clock().freeze(FrameClock::Time{0});
  }
  void TearDown() override { clock().unfreeze(); }

  static FrameClock& clock() { return FrameClock::forCurrentThread(); }
  static void advance(std::chrono::milliseconds by) { clock().advance(by); }
  // Input as the window system delivers it: to the widget under the point,
  // and to the focused widget.
  void clickAt(QPoint inRoot) { QTest::mouseClick(root.windowHandle(), Qt::LeftButton, {}, inRoot); }
  void click(QWidget* widget) { clickAt(widget->mapTo(&root, widget->rect().center())); }
  void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    QTest::keyClick(root.windowHandle(), key, modifiers);
  }

  // Runs the deletions that closed overlays asked for.
  static void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

  QWidget root;
};

}  // namespace toolkit::ui
