/*
 * Runs a ThemeHost on a real window with the frame clock frozen, so fades move only when a test
 * advances the time. The fixture gives the light and dark themes distinct page backgrounds, and
 * most tests read that one colour through a child widget to tell which theme or blend shows.
 * Signal counts and the root's palette and font cover the other ways a change reaches the outside.
 */
#include "toolkit/ui/theme/theme_host.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include "toolkit/ui/animation/frame_clock.h"
#include "toolkit/ui/animation/reduced_motion.h"
#include "toolkit/ui/theme/lerp.h"

namespace toolkit::ui {
namespace {

using namespace std::chrono_literals;

const QColor kLightBackground(0xF1, 0xF5, 0xF9);
const QColor kDarkBackground(0x03, 0x07, 0x12);

class PaintCounter : public QWidget {
 public:
  using QWidget::QWidget;
  int paints = 0;
  QColor lastBackground;

 protected:
  // Looks the theme up while painting, as a real view would, so lastBackground is the colour that
  // was current at that paint and not when the change was requested.
  void paintEvent(QPaintEvent*) override {
    ++paints;
    lastBackground = themeOf(this).pageBackground;
  }
};

class ThemeHostTest : public testing::Test {
 protected:
  // Setting the light theme starts a fade, since light is what shows, while setting the dark one
  // only stores it. Advancing by the full duration ends that fade, so every test begins at rest.
  // The wait for exposure matters because a window that is not exposed gets no paint events.
  void SetUp() override {
    clock.freeze(0ms);
    ThemeData light = ThemeData::material3(Brightness::Light);
    light.pageBackground = kLightBackground;
    ThemeData dark = ThemeData::material3(Brightness::Dark);
    dark.pageBackground = kDarkBackground;
    host.setLightTheme(light);
    host.setDarkTheme(dark);
    clock.advance(ThemeHost::kChangeDuration);
    root.resize(100, 100);
    child.setGeometry(10, 10, 50, 50);
    root.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&root));
  }
  // Reduced motion and the thread's clock outlive the fixture, so both are put back for the tests
  // that follow.
  void TearDown() override {
    ReducedMotion::setEnabled(false);
    clock.unfreeze();
  }

  FrameClock& clock = FrameClock::forCurrentThread();
  QWidget root;
  PaintCounter child{&root};
  // Declared last and so destroyed first, while the root that its destructor writes to still
  // exists.
  ThemeHost host{&root};
};

TEST_F(ThemeHostTest, WithoutAHostAWidgetGetsTheDefaultTheme) {
  QWidget alone;
  EXPECT_EQ(ThemeHost::of(&alone), nullptr);
  EXPECT_EQ(themeOf(&alone), ThemeData::material3(Brightness::Light));
  EXPECT_EQ(ThemeHost::of(&child), &host);
}

TEST_F(ThemeHostTest, SystemModeFollowsThePlatformBrightness) {
  // The host keeps its state from row to row. Going from the second to the third, for example, the
  // platform stays dark and only the mode starts a fade.
  const std::vector<std::tuple<ThemeMode, Brightness, QColor>> cases = {
      {ThemeMode::System, Brightness::Light, kLightBackground},
      {ThemeMode::System, Brightness::Dark, kDarkBackground},
      {ThemeMode::Light, Brightness::Dark, kLightBackground},
      {ThemeMode::Dark, Brightness::Light, kDarkBackground},
  };
  for (const auto& [mode, platform, background] : cases) {
    host.setMode(mode);
    host.setPlatformBrightness(platform);
    clock.advance(ThemeHost::kChangeDuration);
    // Checks both routes: the theme that views ask for and the palette that plain Qt widgets use.
    EXPECT_EQ(themeOf(&child).pageBackground, background);
    EXPECT_EQ(root.palette().color(QPalette::Window), background);
  }
}

TEST_F(ThemeHostTest, AChangeCrossFadesOver200MillisecondsAndRepaintsTheSubtree) {
  QSignalSpy changes(&host, &ThemeHost::themeChanged);
  host.setMode(ThemeMode::Dark);
  EXPECT_TRUE(host.isChanging());
  // At position 0 the blend still equals the old theme.
  EXPECT_EQ(themeOf(&child).pageBackground, kLightBackground);

  clock.advance(100ms);
  EXPECT_EQ(themeOf(&child).pageBackground, lerp(kLightBackground, kDarkBackground, 0.5));
  // Reset after the clock moved, so only a paint caused by the halfway frame can count. Updates
  // are merely scheduled, hence the wait that runs the event loop.
  child.paints = 0;
  QTRY_VERIFY(child.paints > 0);
  EXPECT_EQ(child.lastBackground, lerp(kLightBackground, kDarkBackground, 0.5));

  clock.advance(100ms);
  EXPECT_FALSE(host.isChanging());
  EXPECT_EQ(themeOf(&child).pageBackground, kDarkBackground);
  // One for the start, one at the halfway frame and one at the end. It is a lower bound because
  // frame and finished both lead to showFrame.
  EXPECT_GE(changes.count(), 3);
  EXPECT_FALSE(clock.isRunning());
}

TEST_F(ThemeHostTest, AChangeDuringAChangeStartsFromWhatShows) {
  host.setMode(ThemeMode::Dark);
  clock.advance(50ms);
  // A copy of the colour, as the theme it comes from is replaced by the next change. After 50 of
  // 200 ms it is a quarter of the way to dark.
  const QColor shown = themeOf(&child).pageBackground;
  host.setMode(ThemeMode::Light);
  EXPECT_EQ(themeOf(&child).pageBackground, shown);
  clock.advance(ThemeHost::kChangeDuration);
  EXPECT_EQ(themeOf(&child).pageBackground, kLightBackground);
}

TEST_F(ThemeHostTest, UnderReducedMotionAChangeIsInstant) {
  ReducedMotion::setEnabled(true);
  QSignalSpy changes(&host, &ThemeHost::themeChanged);
  host.setMode(ThemeMode::Dark);
  EXPECT_FALSE(host.isChanging());
  EXPECT_EQ(themeOf(&child).pageBackground, kDarkBackground);
  // The single signal comes from the animation itself: showTarget adds its own only while a fade
  // is running.
  EXPECT_EQ(changes.count(), 1);
}

TEST_F(ThemeHostTest, TextScaleAppliesAtOnce) {
  QSignalSpy changes(&host, &ThemeHost::themeChanged);
  host.setTextScale(1.4);
  // The style keeps the fraction, 22.4, while the font below has whole pixels: 19.6 becomes 20.
  EXPECT_DOUBLE_EQ(themeOf(&child).text.bodyLarge.size, 16 * 1.4);
  EXPECT_EQ(changes.count(), 1);
  EXPECT_EQ(root.font().pixelSize(), 20);  // body medium, 14 x 1.4
}

}  // namespace
}  // namespace toolkit::ui
