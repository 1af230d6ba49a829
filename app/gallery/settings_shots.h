#pragma once

#include "toolkit/ui/gallery/shot_registry.h"

namespace morvane {

// The settings screen with every flag on ("settings", and scrolled to its
// end "settings-end"), with every flag off ("settings-flags-off"), loading
// ("settings-loading"), and over it the language sheet, the delete dialog
// and the battery dialog.
void registerSettingsShots(toolkit::ui::ShotRegistry& registry);

}  // namespace morvane
