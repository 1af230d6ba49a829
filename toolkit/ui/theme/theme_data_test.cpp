/*
 * Checks theme blending, extension lookup, text scaling and the conversion of a text style to a
 * QFont. Two small extensions serve the blending tests: one interpolates its value, the other
 * keeps it whatever the position. Expected values are mostly written out as numbers, so they also
 * document the rounding and the switch at the midpoint.
 */
#include "toolkit/ui/theme/theme_data.h"

#include <gtest/gtest.h>

#include "toolkit/ui/theme/bundled_fonts.h"
#include "toolkit/ui/theme/lerp.h"

namespace toolkit::ui {
namespace {

// An app's own colour set, as an app would write one.
struct Accent final : ThemeExtension {
  explicit Accent(QColor colour) : colour(colour) {}
  QColor colour;

  // dynamic_cast gives null both for a null pointer and for another type, so one test covers both
  // cases. The free lerp is qualified because this method hides it.
  std::shared_ptr<const ThemeExtension> lerp(const ThemeExtension* other, double t) const override {
    const auto* accent = dynamic_cast<const Accent*>(other);
    if (!accent) return std::make_shared<Accent>(*this);
    return std::make_shared<Accent>(toolkit::ui::lerp(colour, accent->colour, t));
  }
};

// An extension that does not interpolate: it returns a copy of itself and ignores both the other
// side and t.
struct Spacing final : ThemeExtension {
  explicit Spacing(double gap) : gap(gap) {}
  double gap;

  std::shared_ptr<const ThemeExtension> lerp(const ThemeExtension*, double) const override {
    return std::make_shared<Spacing>(*this);
  }
};

TEST(ThemeData, LerpGoesFromOneThemeToTheOther) {
  ThemeData light = ThemeData::material3(Brightness::Light);
  ThemeData dark = ThemeData::material3(Brightness::Dark);
  light.pageBackground = QColor(0xF1, 0xF5, 0xF9);
  dark.pageBackground = QColor(0x03, 0x07, 0x12);
  // The weights are set far apart so that the midpoint shows the rounding: halfway between 400 and
  // 700 is 550, and 600 is expected, a whole hundred.
  light.text.titleLarge.weight = 400;
  dark.text.titleLarge.weight = 700;

  struct Case {
    double t;
    Brightness brightness;
    QColor background;
    int weight;
  };
  // At 0.5 the red channel is (241 + 3) / 2 = 122, or 0x7A, and the blue one (249 + 18) / 2 =
  // 133.5, which rounds up to 0x86. Brightness is already dark there, since only t below 0.5 keeps
  // the old one.
  for (const Case& c : {Case{0, Brightness::Light, light.pageBackground, 400},
                        Case{0.5, Brightness::Dark, QColor(0x7A, 0x7E, 0x86), 600},
                        Case{1, Brightness::Dark, dark.pageBackground, 700}}) {
    const ThemeData between = ThemeData::lerp(light, dark, c.t);
    EXPECT_EQ(between.brightness, c.brightness) << c.t;
    EXPECT_EQ(between.pageBackground, c.background) << c.t;
    EXPECT_EQ(between.text.titleLarge.weight, c.weight) << c.t;
  }
  // Neither theme has extensions, so the whole blend at 0 can equal the light theme by value.
  EXPECT_EQ(ThemeData::lerp(light, dark, 0), light);
  EXPECT_EQ(ThemeData::lerp(light, dark, 1).colours, dark.colours);
}

TEST(ThemeData, ExtensionsAreFoundByTypeAndCrossFadeWithTheirOwnLerp) {
  ThemeData a = ThemeData::material3(Brightness::Light);
  ThemeData b = ThemeData::material3(Brightness::Dark);
  EXPECT_EQ(a.extension<Accent>(), nullptr);

  a.setExtension(std::make_shared<Accent>(QColor(0, 0, 0)));
  b.setExtension(std::make_shared<Accent>(QColor(200, 100, 50)));
  // Spacing goes into the new theme only, to cover the extensions that the blend takes over
  // without a partner.
  b.setExtension(std::make_shared<Spacing>(8));
  ASSERT_NE(a.extension<Accent>(), nullptr);
  EXPECT_EQ(a.extension<Spacing>(), nullptr);

  const ThemeData between = ThemeData::lerp(a, b, 0.5);
  ASSERT_NE(between.extension<Accent>(), nullptr);
  // Half of 200, 100 and 50, as the old accent is black.
  EXPECT_EQ(between.extension<Accent>()->colour, QColor(100, 50, 25));
  // Only in the new theme: taken as it is.
  ASSERT_NE(between.extension<Spacing>(), nullptr);
  EXPECT_EQ(between.extension<Spacing>()->gap, 8);

  // A second Accent has the same type key, so it takes the place of the first.
  b.setExtension(std::make_shared<Accent>(QColor(1, 2, 3)));
  EXPECT_EQ(b.extension<Accent>()->colour, QColor(1, 2, 3));
}

// The plain numbers rest on the role sizes: 14 x 1.5 = 21 and 11 x 1.5 = 16.5. The component texts
// are checked one by one because each is scaled separately from the roles.
TEST(ThemeData, TextScaleGrowsEveryText) {
  ThemeData theme = ThemeData::material3(Brightness::Light);
  const ThemeData scaled = theme.withTextScale(1.5);
  EXPECT_DOUBLE_EQ(scaled.text.bodyMedium.size, 21);
  EXPECT_DOUBLE_EQ(scaled.text.bodyMedium.letterSpacing, theme.text.bodyMedium.letterSpacing * 1.5);
  EXPECT_DOUBLE_EQ(scaled.text.labelSmall.size, 16.5);
  EXPECT_DOUBLE_EQ(scaled.appBar.title.size, theme.appBar.title.size * 1.5);
  EXPECT_DOUBLE_EQ(scaled.textField.text.size, theme.textField.text.size * 1.5);
  EXPECT_DOUBLE_EQ(scaled.filledButton.text.size, theme.filledButton.text.size * 1.5);
  EXPECT_DOUBLE_EQ(scaled.snackBar.content.size, theme.snackBar.content.size * 1.5);
  EXPECT_EQ(scaled.colours, theme.colours);
}

TEST(TextStyle, FontCarriesSizeWeightSpacingAndTheEmojiFallback) {
  const TextStyle style{
      .family = fonts::inter, .size = 17, .weight = 600, .letterSpacing = 0.3, .colour = Qt::white};
  const QFont font = style.font();
  // The order matters: Qt tries the families in turn, so the text font must come before the emoji
  // font.
  EXPECT_EQ(font.families(), (QStringList{fonts::inter, fonts::notoColorEmoji}));
  EXPECT_EQ(font.pixelSize(), 17);
  EXPECT_EQ(font.weight(), QFont::DemiBold);
  EXPECT_EQ(font.letterSpacingType(), QFont::AbsoluteSpacing);
  EXPECT_NEAR(font.letterSpacing(), 0.3, 1.0 / 64);  // Qt keeps 1/64 px
}

}  // namespace
}  // namespace toolkit::ui
