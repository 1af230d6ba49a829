#pragma once

#include <cstdint>
#include <string>

namespace morvane::host {

// The virtual adapter the core creates. The adapter wait looks for an
// adapter whose name begins with interfaceName, so it is kept as the
// platform's wide text.
struct TunSettings {
  std::u16string interfaceName = u"MorvaneVPN";
  std::string address = "172.19.34.1/30";
  std::int32_t mtu = 1500;
  bool strictRoute = true;
  std::string stack = "mixed";
};

}  // namespace morvane::host
