#pragma once

#include "host/vpn_plugin/config_rewrite/tun_settings.h"

namespace morvane::host {

// The adapter the core brings up, and the mark its sockets carry where the
// kill switch knows its connections by that mark, so that its own
// connections pass the armed rules.
TunSettings CoreTunSettings();

}  // namespace morvane::host
