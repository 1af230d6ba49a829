/*
 * Resolves a host name to IPv4 addresses in dotted text, in the resolver's order. An empty list
 * covers every failure as well as a name without such addresses.
 */
#include <winsock2.h>
#include <ws2tcpip.h>

#include "host/platform/network.h"
#include "host/platform/windows/winsock.h"

namespace morvane::host::platform {

std::vector<std::string> ResolveIpv4(std::string_view host) {
  std::vector<std::string> addresses;
  if (!WinsockReady()) return addresses;
  addrinfo hints{};
  hints.ai_family = AF_INET;
  // With no socket type set, the same address could come back once for each type.
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  // The view need not end in a NUL, which the call requires, hence the copy.
  if (getaddrinfo(std::string(host).c_str(), nullptr, &hints, &found) != 0) return addresses;
  for (const addrinfo* entry = found; entry != nullptr; entry = entry->ai_next) {
    if (entry->ai_family != AF_INET) continue;
    char text[INET_ADDRSTRLEN] = {};
    const auto* address = reinterpret_cast<const sockaddr_in*>(entry->ai_addr);
    if (inet_ntop(AF_INET, &address->sin_addr, text, sizeof text) != nullptr) addresses.emplace_back(text);
  }
  freeaddrinfo(found);
  return addresses;
}

}  // namespace morvane::host::platform
