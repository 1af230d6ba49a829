/*
 * Tells whether the driver is present by asking if its path exists, the platform's own path by
 * default.
 */
#include "host/vpn_plugin/wintun_present.h"

#include "host/platform/files.h"
#include "host/platform/tun_driver.h"

namespace morvane::host {

bool WintunPresent() { return WintunPresent(platform::TunDriverPath()); }

bool WintunPresent(const std::filesystem::path& driver) { return platform::PathExists(driver); }

}  // namespace morvane::host
