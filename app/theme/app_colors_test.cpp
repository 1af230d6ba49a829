/*
 * Checks how a colour set blends with another and which set a widget gets from its theme. The
 * blend tests call lerp() directly; the widget tests put a ThemeHost on a root widget and read the
 * set from its child. Those run on a frozen frame clock, so that a theme change stands exactly
 * where advance() has brought it.
 */
#include "app/theme/app_colors.h"

#include <gtest/gtest.h>

#include <QWidget>

#include "app/theme/app_themes.h"
#include "toolkit/ui/animation/frame_clock.h"
#include "toolkit/ui/theme/theme_host.h"

namespace morvane {
namespace {

using namespace std::chrono_literals;

// Throws std::bad_cast, and so fails the test, when the extension is no AppColors. The reference
// is good only while the shared_ptr lives, so with a temporary use it within the same expression.
const AppColors& as(const std::shared_ptr<const toolkit::ui::ThemeExtension>& extension) {
  return dynamic_cast<const AppColors&>(*extension);
}

TEST(AppColorsTest, LerpGivesThisSetAtZeroTheOtherAtOneAndEachChannelBetween) {
  const AppColors dark = AppColors::dark();
  const AppColors light = AppColors::light();
  const AppColors light2 = AppColors::light();

  EXPECT_EQ(as(dark.lerp(&light, 0)), dark);
  EXPECT_EQ(as(dark.lerp(&light, 1)), light);
  // #0F0F1A to #F1F5F9 halfway, rounded per channel.
  EXPECT_EQ(as(dark.lerp(&light, 0.5)).background, QColor(0x80, 0x82, 0x8A));
  EXPECT_EQ(as(light.lerp(&light2, 0.5)), light);
}

// An extension that is no AppColors, to make the cast in AppColors::lerp() fail.
class OtherExtension final : public toolkit::ui::ThemeExtension {
 public:
  std::shared_ptr<const ThemeExtension> lerp(const ThemeExtension*, double) const override {
    return std::make_shared<OtherExtension>();
  }
};

TEST(AppColorsTest, LerpWithNoAppColorsKeepsThisSet) {
  const AppColors light = AppColors::light();
  const OtherExtension other;
  EXPECT_EQ(as(light.lerp(&other, 0.7)), light);
  EXPECT_EQ(as(light.lerp(nullptr, 0.7)), light);
}

class AppColorsOfTest : public testing::Test {
 protected:
  void SetUp() override { clock.freeze(0ms); }
  void TearDown() override { clock.unfreeze(); }

  toolkit::ui::FrameClock& clock = toolkit::ui::FrameClock::forCurrentThread();
};

TEST_F(AppColorsOfTest, AViewWhoseThemeCarriesNoAppColorsGetsTheDarkSet) {
  QWidget alone;
  EXPECT_EQ(AppColors::of(&alone), AppColors::dark());

  QWidget root;
  // Declared after root, so it is destroyed first; a parent that went first would delete this
  // stack object.
  QWidget view(&root);
  toolkit::ui::ThemeHost host(&root);
  host.setMode(toolkit::ui::ThemeMode::Light);
  ASSERT_EQ(toolkit::ui::themeOf(&view).extension<AppColors>(), nullptr);
  EXPECT_EQ(AppColors::of(&view), AppColors::dark());
}

TEST_F(AppColorsOfTest, AViewGetsTheSetOfItsThemeAndBetweenBothWhileTheThemeChanges) {
  QWidget root;
  QWidget view(&root);
  toolkit::ui::ThemeHost host(&root);
  host.setLightTheme(lightTheme());
  host.setDarkTheme(darkTheme());
  host.setMode(toolkit::ui::ThemeMode::Light);
  clock.advance(toolkit::ui::ThemeHost::kChangeDuration);
  EXPECT_EQ(AppColors::of(&view), AppColors::light());

  host.setMode(toolkit::ui::ThemeMode::Dark);
  // Half the time is half the way: blue goes from 0xF9 to 0x1A, (249 + 26) / 2 = 137.5, rounded to
  // 138 or 0x8A.
  clock.advance(toolkit::ui::ThemeHost::kChangeDuration / 2);
  EXPECT_EQ(AppColors::of(&view).background, QColor(0x80, 0x82, 0x8A));
  clock.advance(toolkit::ui::ThemeHost::kChangeDuration / 2);
  EXPECT_EQ(AppColors::of(&view), AppColors::dark());
}

}  // namespace
}  // namespace morvane
