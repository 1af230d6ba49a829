#pragma once

#include "toolkit/ui/gallery/shot_registry.h"

namespace morvane {

// The account screens: devices and sessions (list, loading, empty, their
// dialogs), the password change (empty and with its errors), the profile
// editor and the data export (text, loading, failure).
void registerAccountShots(toolkit::ui::ShotRegistry& registry);

}  // namespace morvane
