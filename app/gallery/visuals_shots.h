#pragma once

#include "toolkit/ui/gallery/shot_registry.h"

namespace morvane {

// Sheets of the animated pictures in their main states, each painter given
// fixed inputs (animation instants) so that the pictures are the same on
// every run: "home-ring" (idle, busy, connected at several instants, a
// transition and the still pictures of reduced motion, with the captions),
// "home-wave", "home-layers" (backdrop and particles), "speed-gauge",
// "speed-chart" and "speed-blobs".
void registerVisualsShots(toolkit::ui::ShotRegistry& registry);

}  // namespace morvane
