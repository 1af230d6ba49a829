/*
 * Gives the fixed path of the kernel's TUN device node, without checking that it exists.
 */
#include "host/platform/tun_driver.h"

namespace morvane::host::platform {

std::filesystem::path TunDriverPath() { return "/dev/net/tun"; }

}  // namespace morvane::host::platform
