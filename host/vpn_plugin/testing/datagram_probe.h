#pragma once

#include <cstdint>
#include <string>

namespace morvane::host::testing {

inline constexpr char kSent[] = "sent";

// Where a datagram is sent from: an address (empty for any) and port, and the
// interface it is bound to (empty for none). Addresses may carry a zone
// ("fe80::1%eth0").
struct DatagramSource {
  std::string address;
  std::uint16_t port = 0;
  std::string device;
};

// Sends one UDP datagram to `address` and `port` from a child process of its
// own, in the calling thread's network namespace. `kSent` once the system
// took it on its way out, or what went wrong: a datagram the firewall drops
// on its way out is refused to the sender.
std::string SendDatagramFromChild(const std::string& address, std::uint16_t port, const DatagramSource& source = {});

}  // namespace morvane::host::testing
