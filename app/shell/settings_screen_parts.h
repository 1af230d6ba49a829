#pragma once

#include "app/settings/settings_screen.h"

namespace morvane {

// The settings screen's parts from the registered services: the feature
// flags, the VPN host, crash reporting and the consent report.
SettingsScreenParts settingsScreenParts();

}  // namespace morvane
