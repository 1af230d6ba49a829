#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/platform/network.h"

namespace morvane::host {

// How long a connect waits for the core's adapter, and how often it looks.
inline constexpr std::chrono::milliseconds kTunAdapterTimeout{5000};
inline constexpr std::chrono::milliseconds kTunAdapterPollInterval{250};

struct ResolvedServer {
  // Dotted IPv4.
  std::string address;
  // The physical interface that reaches the address; 0 when it cannot be told.
  std::uint32_t interfaceIndex = 0;
  // Its friendly name; empty when none was found.
  std::u16string interfaceName;

  friend bool operator==(const ResolvedServer&, const ResolvedServer&) = default;
};

// Our tunnel's adapter: the virtual type, with a name that begins with
// `tunnelName` in any case (the core may add to it).
bool IsTunnelAdapter(const platform::Adapter& adapter, std::u16string_view tunnelName);

// The server's first IPv4 address and the physical interface that reaches it.
// While a tunnel runs, the system's own answer would be the tunnel adapter:
// then the best route that leaves through another adapter decides. None when
// the name has no IPv4 address.
std::optional<ResolvedServer> ResolveServer(std::string_view host, std::u16string_view tunnelName,
                                            platform::Network& network = platform::SystemNetwork());

// Of the IPv4 routes through adapters that are up and not the tunnel's, the
// interface of the one that matches `address` longest (then lowest metric,
// then first); 0 when none does.
std::uint32_t PhysicalInterfaceFor(std::string_view address, const std::vector<platform::RouteRow>& routes,
                                   const std::vector<platform::Adapter>& adapters, std::u16string_view tunnelName);

// The LUID of the first tunnel adapter that is up, looked for at once and
// then every `pollInterval` until `timeout` has passed; none after that.
std::optional<std::uint64_t> WaitForTunAdapter(std::u16string_view name, std::chrono::milliseconds timeout,
                                               platform::Network& network = platform::SystemNetwork(),
                                               std::chrono::milliseconds pollInterval = kTunAdapterPollInterval);

bool IsTunAdapterUp(std::uint64_t luid, platform::Network& network = platform::SystemNetwork());

// Deletes every route, of both families, that leaves through the adapter;
// nothing at all for LUID 0 (no adapter ever came up).
void DeleteTunRoutes(std::uint64_t luid, platform::Network& network = platform::SystemNetwork());

}  // namespace morvane::host
