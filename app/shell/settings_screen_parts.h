#pragma once

#include "app/settings/settings_screen.h"

namespace toolkit::ui {
class Router;
}

namespace morvane {

// The settings screen's parts from the registered services: the feature
// flags, the VPN host, crash reporting, the consent report, the legal pages
// and the data export page, pushed on `router`.
SettingsScreenParts settingsScreenParts(toolkit::ui::Router& router);

}  // namespace morvane
