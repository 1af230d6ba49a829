#pragma once

#include "toolkit/ui/gallery/shot_registry.h"

namespace morvane {

// The speed test in each phase of a run: "speed-test-idle", "-ping",
// "-download", "-upload" and "-done".
void registerSpeedTestShots(toolkit::ui::ShotRegistry& registry);

}  // namespace morvane
