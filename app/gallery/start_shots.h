#pragma once

#include "toolkit/ui/gallery/shot_registry.h"

namespace morvane {

// The way into the app: "splash", "onboarding-1" to "onboarding-3" and
// "error-page".
void registerStartShots(toolkit::ui::ShotRegistry& registry);

}  // namespace morvane
