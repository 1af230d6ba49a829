#pragma once

#include <fstream>

namespace morvane::host::testing {

// Keeps IPv6 off on the interfaces made from now on in the calling thread's
// network namespace, so the kernel sends nothing of its own through a test's
// adapter (router solicitations, multicast reports) and its counters move
// with the test's traffic alone. False when the setting cannot be written.
inline bool TurnOffIpv6ForNewInterfaces() {
  // /proc/sys/net shows the namespace of the thread that opens it.
  std::ofstream setting("/proc/sys/net/ipv6/conf/default/disable_ipv6");
  setting << "1\n";
  setting.close();
  return static_cast<bool>(setting);
}

}  // namespace morvane::host::testing
