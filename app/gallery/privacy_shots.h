#pragma once

#include "toolkit/ui/gallery/shot_registry.h"

namespace morvane {

// The privacy status page: "privacy-disconnected", "privacy-connected-full"
// (kill switch and ad blocking on), "privacy-connected-plain" (both off);
// and "home-ads-blocked", the home screen with its blocked-ads card.
void registerPrivacyShots(toolkit::ui::ShotRegistry& registry);

}  // namespace morvane
