/*
 * Turns a host name or a numeric IPv4 address into IPv4 addresses as dotted text; bad input and
 * failed lookups both give an empty list.
 */
#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>

#include <cstring>
#include <memory>

#include "host/platform/network.h"

namespace morvane::host::platform {

std::vector<std::string> ResolveIpv4(std::string_view host) {
  // A name that hides more after a NUL is not the name the resolver would see.
  if (host.empty() || host.find('\0') != std::string_view::npos) return {};
  addrinfo hints{};
  hints.ai_family = AF_INET;
  // Without a socket type getaddrinfo may list the same address once for each type.
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (getaddrinfo(std::string(host).c_str(), nullptr, &hints, &found) != 0) return {};
  // Frees the resolver's list on every way out, so `found` must not be used after this scope.
  const std::unique_ptr<addrinfo, decltype(&freeaddrinfo)> answers(found, &freeaddrinfo);
  std::vector<std::string> addresses;
  for (const addrinfo* answer = found; answer != nullptr; answer = answer->ai_next) {
    if (answer->ai_family != AF_INET || answer->ai_addr == nullptr) continue;
    sockaddr_in address{};
    std::memcpy(&address, answer->ai_addr, sizeof address);
    char text[INET_ADDRSTRLEN] = {};
    if (inet_ntop(AF_INET, &address.sin_addr, text, sizeof text) != nullptr) addresses.emplace_back(text);
  }
  return addresses;
}

}  // namespace morvane::host::platform
