#pragma once

#include "toolkit/ui/gallery/shot_registry.h"

namespace morvane {

// The shared components in their states ("components-buttons",
// "components-form", "components-logos", "components-focus") and the side
// drawer signed in and signed out ("drawer-signed-in", "drawer-signed-out").
void registerComponentShots(toolkit::ui::ShotRegistry& registry);

}  // namespace morvane
