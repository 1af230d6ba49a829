#pragma once

#include <gtest/gtest.h>

#include <QCursor>
#include <QImage>
#include <QTest>
#include <QWidget>
#include <chrono>

#include "app/l10n/app_l10n.h"
#include "app/l10n/app_l10n_delegate.h"
#include "app/l10n/current_app_l10n.h"
#include "app/theme/app_themes.h"
#include "toolkit/ui/animation/frame_clock.h"
#include "toolkit/ui/theme/theme_host.h"

namespace morvane {

// A window in the app's themes (dark unless told), English texts, shown and
// active, on a frozen frame clock: animations stand still until advance().
class ComponentsTest : public testing::Test {
 protected:
  void SetUp() override {
    clock.freeze(std::chrono::milliseconds(0));
    CurrentAppL10n::instance().setTexts(AppL10n::delegate().load(QLocale(QLocale::English)).result());
    host = new toolkit::ui::ThemeHost(&window);
    host->setDarkTheme(darkTheme());
    host->setLightTheme(lightTheme());
    host->setMode(toolkit::ui::ThemeMode::Dark);
    window.resize(420, 640);
  }

  void TearDown() override { clock.unfreeze(); }

  void useLightTheme() {
    host->setMode(toolkit::ui::ThemeMode::Light);
    advance(toolkit::ui::ThemeHost::kChangeDuration);
  }

  void show() {
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QCursor::setPos(window.mapToGlobal(QPoint(-100, -100)));
    QCoreApplication::processEvents();
    advance(toolkit::ui::ThemeHost::kChangeDuration);
  }

  void advance(std::chrono::milliseconds by) { clock.advance(by); }

  // The widget as it draws now, at one pixel per logical pixel.
  static QImage picture(QWidget& widget) { return widget.grab().toImage().convertToFormat(QImage::Format_ARGB32); }

  toolkit::ui::FrameClock& clock = toolkit::ui::FrameClock::forCurrentThread();
  QWidget window;
  toolkit::ui::ThemeHost* host = nullptr;
};

}  // namespace morvane
