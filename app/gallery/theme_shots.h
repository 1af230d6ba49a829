#pragma once

#include "toolkit/ui/gallery/shot_registry.h"

namespace morvane {

// The text roles of the look's theme, with the theme's title and a sample
// in the shot's language: "theme-text".
toolkit::ui::Shot themeTextShot();
// The look's colours, titled in the shot's language: "theme-colours".
toolkit::ui::Shot themeColoursShot();

void registerThemeShots(toolkit::ui::ShotRegistry& registry);

}  // namespace morvane
