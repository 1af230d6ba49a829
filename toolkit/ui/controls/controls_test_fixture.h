#pragma once

#include <gtest/gtest.h>

#include <QCursor>
#include <QTest>
#include <QWidget>
#include <chrono>

#include "toolkit/ui/animation/frame_clock.h"
#include "toolkit/ui/animation/reduced_motion.h"
#include "toolkit/ui/theme/theme_host.h"

namespace toolkit::ui {

// A themed window, shown and active, on a frozen frame clock: animations
// stand still until advance() and then give exact values.
class ControlsTest : public testing::Test {
 protected:
  void SetUp() override {
    clock.freeze(std::chrono::milliseconds(0));
    host = new ThemeHost(&window);
    host->setMode(ThemeMode::Dark);
    window.resize(400, 300);
  }

  void TearDown() override {
    ReducedMotion::setEnabled(false);
    clock.unfreeze();
  }

  void show() {
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // No control starts hovered by a pointer left over from an earlier test.
    QCursor::setPos(window.mapToGlobal(QPoint(-100, -100)));
    QCoreApplication::processEvents();
    // The offscreen platform may not deliver the leave that moving the cursor
    // away means, so a loaded run could still see a control as hovered.
    window.setAttribute(Qt::WA_UnderMouse, false);
    for (QWidget* child : window.findChildren<QWidget*>()) child->setAttribute(Qt::WA_UnderMouse, false);
    // The dark theme has faded in.
    advance(ThemeHost::kChangeDuration);
  }

  void advance(std::chrono::milliseconds by) { clock.advance(by); }

  const ThemeData& theme() const { return host->theme(); }

  FrameClock& clock = FrameClock::forCurrentThread();
  QWidget window;
  ThemeHost* host = nullptr;
};

}  // namespace toolkit::ui
