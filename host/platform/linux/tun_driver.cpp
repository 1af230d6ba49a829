#include "host/platform/tun_driver.h"

namespace quorlin::platform {

std::filesystem::path TunDriverPath() { return "/dev/net/tun"; }

}  // namespace quorlin::platform
