#pragma once

#include "toolkit/ui/gallery/shot_registry.h"

namespace morvane {

// The split-tunnel screen: "split-tunnel-loading", "split-tunnel-list" (two
// programs excluded), "split-tunnel-search" and "split-tunnel-empty".
void registerSplitTunnelShots(toolkit::ui::ShotRegistry& registry);

}  // namespace morvane
