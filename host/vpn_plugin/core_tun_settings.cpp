/*
 * Leaves TunSettings as constructed except for the socket mark, which the platform supplies.
 */
#include "host/vpn_plugin/core_tun_settings.h"

#include "host/platform/firewall.h"

namespace morvane::host {

TunSettings CoreTunSettings() {
  TunSettings settings;
  settings.socketMark = platform::CoreSocketMark();
  return settings;
}

}  // namespace morvane::host
