#pragma once

#include "toolkit/ui/gallery/shot_registry.h"

namespace morvane {

// The TV layouts at a TV's size: the home in each state its status card
// tells apart ("tv-home-disconnected", "tv-home-connecting",
// "tv-home-connected", "tv-home-disconnecting", "tv-home-error") and the
// location grid ("tv-locations-loading", "tv-locations-loaded",
// "tv-locations-favourites", "tv-locations-recents-empty").
void registerTvShots(toolkit::ui::ShotRegistry& registry);

}  // namespace morvane
