#pragma once

#include "toolkit/ui/gallery/shot_registry.h"

namespace morvane {

// The update checker's dialogs: "update-available" (with release notes),
// "update-available-plain" (without), "update-progress" (42 %) and
// "update-progress-unknown" (indeterminate, 0 %).
void registerUpdateShots(toolkit::ui::ShotRegistry& registry);

}  // namespace morvane
