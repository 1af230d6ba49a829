#pragma once

#include "toolkit/ui/gallery/shot_registry.h"

namespace morvane {

// The location chooser: loading, loaded with latencies, a search without a
// match, the favourites and the recents.
void registerLocationsShots(toolkit::ui::ShotRegistry& registry);

}  // namespace morvane
