/*
 * Checks the theme shots in two ways. One test renders the colour sheet in each look and both
 * directions and compares a pixel of each swatch with the theme's colour; the other builds the
 * shots' windows and compares the accessible name with the expected title. Both go through a
 * registry filled as by the app's own register functions.
 */
#include "app/gallery/theme_shots.h"

#include <gtest/gtest.h>

#include <QImage>

#include "app/gallery/app_looks.h"
#include "app/gallery/theme_specimens.h"
#include "toolkit/ui/gallery/shot_renderer.h"

namespace morvane {
namespace {

using toolkit::ui::Look;
using toolkit::ui::ShotRegistry;

ShotRegistry appRegistry() {
  ShotRegistry registry;
  registerAppLooks(registry);
  registerThemeShots(registry);
  return registry;
}

TEST(ThemeShotsTest, EachLookShowsItsOwnColoursOnBothSides) {
  const ShotRegistry registry = appRegistry();
  ASSERT_EQ(registry.looks().size(), 3u);
  const toolkit::ui::Shot& shot = *registry.shot("theme-colours");
  for (const Look& look : registry.looks()) {
    for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
      SCOPED_TRACE(look.name.toStdString() + (direction == Qt::RightToLeft ? " rtl" : " ltr"));
      const QImage picture = toolkit::ui::renderShot(shot, look, direction);
      // The expected colours come from the same list the specimen paints, so this checks their
      // place and theme, not the choice of values.
      const auto swatches = ColourSpecimen::swatches(look.theme);
      for (int index = 0; index < int(swatches.size()); ++index) {
        const QRectF box = ColourSpecimen::swatchRect(index, shot.size, direction);
        // Inside the swatch, clear of its border and of the sample text.
        const QPoint probe(int(box.left()) + 6, int(box.center().y()));
        EXPECT_EQ(picture.pixelColor(probe), swatches[index].colour) << swatches[index].name.toStdString();
      }
    }
  }
}

struct LanguageCase {
  Qt::LayoutDirection direction;
  QString textTitle;
  QString coloursTitle;
};

TEST(ThemeShotsTest, LeftToRightShotsAreInEnglishAndRightToLeftOnesInArabic) {
  const ShotRegistry registry = appRegistry();
  const LanguageCase cases[] = {
      {Qt::LeftToRight, "Theme", "Appearance"},
      {Qt::RightToLeft, "السمة", "المظهر"},
  };
  for (const auto& [direction, textTitle, coloursTitle] : cases) {
    for (const auto& [name, title] : {std::pair{"theme-text", textTitle}, std::pair{"theme-colours", coloursTitle}}) {
      const auto window = toolkit::ui::buildShotWindow(*registry.shot(name), registry.looks().front(), direction);
      // The first child widget found in the window is taken to be the specimen's view, which
      // carries the title as its accessible name.
      const auto* view = window->findChild<QWidget*>();
      ASSERT_NE(view, nullptr);
      EXPECT_EQ(view->accessibleName(), title) << name;
    }
  }
}

}  // namespace
}  // namespace morvane
