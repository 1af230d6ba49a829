#pragma once

#include "toolkit/ui/gallery/shot_registry.h"

namespace morvane {

// The home screen in each state its connect section tells apart:
// "home-disconnected", "home-preparing", "home-connecting",
// "home-connected", "home-connected-still-connecting",
// "home-connected-other-status", "home-disconnecting" and "home-error".
void registerHomeShots(toolkit::ui::ShotRegistry& registry);

}  // namespace morvane
