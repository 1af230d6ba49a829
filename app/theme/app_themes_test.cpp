/*
 * Checks the finished themes by comparing them with each other and with the app's colour sets.
 * Pointers to members let one loop compare each listed text role of the TV theme with the dark
 * theme's; a whole-theme comparison then shows that nothing outside the text roles differs.
 */
#include "app/theme/app_themes.h"

#include <gtest/gtest.h>

#include "app/theme/app_colors.h"

namespace morvane {
namespace {

using toolkit::ui::Brightness;
using toolkit::ui::TextRoles;
using toolkit::ui::TextStyle;
using toolkit::ui::ThemeData;

struct Role {
  const char* name;
  TextStyle TextRoles::*style;
};

// A role missing from this table goes unchecked: the whole-theme comparison overwrites the text
// roles and cannot notice it.
const Role kRoles[] = {
    {"displayLarge", &TextRoles::displayLarge},   {"displayMedium", &TextRoles::displayMedium},
    {"displaySmall", &TextRoles::displaySmall},   {"headlineLarge", &TextRoles::headlineLarge},
    {"headlineMedium", &TextRoles::headlineMedium}, {"headlineSmall", &TextRoles::headlineSmall},
    {"titleLarge", &TextRoles::titleLarge},       {"titleMedium", &TextRoles::titleMedium},
    {"titleSmall", &TextRoles::titleSmall},       {"bodyLarge", &TextRoles::bodyLarge},
    {"bodyMedium", &TextRoles::bodyMedium},       {"bodySmall", &TextRoles::bodySmall},
    {"labelLarge", &TextRoles::labelLarge},       {"labelMedium", &TextRoles::labelMedium},
    {"labelSmall", &TextRoles::labelSmall},
};

TEST(AppThemesTest, TheTvThemeIsTheDarkOneWithEveryTextRoleWhiteAndOnePointFourTimesItsSize) {
  for (const auto& [name, style] : kRoles) {
    SCOPED_TRACE(name);
    const TextStyle& dark = darkTheme().text.*style;
    const TextStyle& tv = tvTheme().text.*style;
    EXPECT_EQ(tv.colour, QColor(Qt::white));
    EXPECT_DOUBLE_EQ(tv.size, dark.size * 1.4);
    EXPECT_EQ(tv.family, dark.family);
    EXPECT_EQ(tv.weight, dark.weight);
  }
  // Some dark roles are not white: the TV theme changes them.
  EXPECT_NE(darkTheme().text.bodyLarge.colour, QColor(Qt::white));

  // Replacing the text roles at once leaves only the other values to compare, such as the app bar,
  // the buttons and the page background.
  ThemeData sameRoles = tvTheme();
  sameRoles.text = darkTheme().text;
  EXPECT_EQ(sameRoles, darkTheme());
}

struct ThemeCase {
  const char* name;
  // A reference to the theme the accessor keeps, so the test looks at the object the app uses and
  // not at a copy.
  const ThemeData& theme;
  Brightness brightness;
  AppColors colours;
};

TEST(AppThemesTest, EachThemeHasItsBrightnessItsColourSetAndTheInterFamily) {
  const ThemeCase cases[] = {
      {"dark", darkTheme(), Brightness::Dark, AppColors::dark()},
      {"light", lightTheme(), Brightness::Light, AppColors::light()},
      {"tv", tvTheme(), Brightness::Dark, AppColors::dark()},
  };
  for (const auto& [name, theme, brightness, colours] : cases) {
    SCOPED_TRACE(name);
    EXPECT_EQ(theme.brightness, brightness);
    // Stops here on a missing set, since the next line dereferences the pointer.
    ASSERT_NE(theme.extension<AppColors>(), nullptr);
    EXPECT_EQ(*theme.extension<AppColors>(), colours);
    EXPECT_EQ(theme.fontFamily, "Inter");
    EXPECT_EQ(theme.text.bodyMedium.family, "Inter");
    EXPECT_EQ(theme.appBar.title.family, "Inter");
  }
}

}  // namespace
}  // namespace morvane
