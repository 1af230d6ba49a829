/*
 * Finds the network interface that reaches a server, and waits for, checks and cleans up after the
 * tunnel's adapter. ResolveServer takes the system's choice of interface and turns to
 * PhysicalInterfaceFor only when that choice is the tunnel. WaitForTunAdapter yields the LUID that
 * IsTunAdapterUp and DeleteTunRoutes work with. An interface index or LUID of 0 stands for none,
 * and no state is kept between calls.
 */
#include "host/vpn_plugin/network_routes.h"

#include <algorithm>
#include <thread>

#include "host/vpn_plugin/ipv4_address.h"

namespace morvane::host {

namespace {

using platform::Adapter;
using platform::RouteRow;

// Folds only a to z and leaves other units alone, so the result does not depend on a locale.
char16_t UpperAscii(char16_t unit) { return unit >= u'a' && unit <= u'z' ? static_cast<char16_t>(unit - u'a' + u'A') : unit; }

// Whether the route's prefix holds `address` (host byte order).
bool PrefixContains(const RouteRow& route, std::uint32_t address) {
  // Beyond 32 the shift below would have no valid width.
  if (route.prefixLength > 32) return false;
  const auto& bytes = route.destination;
  const std::uint32_t destination = (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) |
                                    (std::uint32_t{bytes[2]} << 8) | bytes[3];
  const std::uint32_t mask = route.prefixLength == 0 ? 0 : ~std::uint32_t{0} << (32 - route.prefixLength);
  return (address & mask) == (destination & mask);
}

// The pointer aims into `adapters` and is valid only while that vector is left unchanged.
const Adapter* FindByIndex(const std::vector<Adapter>& adapters, std::uint32_t index) {
  const auto found = std::find_if(adapters.begin(), adapters.end(), [index](const Adapter& a) { return a.index == index; });
  return found == adapters.end() ? nullptr : &*found;
}

}  // namespace

bool IsTunnelAdapter(const Adapter& adapter, std::u16string_view tunnelName) {
  // The size check also keeps std::equal, which gets no end for its second range, inside the
  // friendly name.
  if (adapter.type != platform::kInterfaceTypeVirtual || adapter.friendlyName.size() < tunnelName.size()) return false;
  return std::equal(tunnelName.begin(), tunnelName.end(), adapter.friendlyName.begin(),
                    [](char16_t a, char16_t b) { return UpperAscii(a) == UpperAscii(b); });
}

std::uint32_t PhysicalInterfaceFor(std::string_view address, const std::vector<RouteRow>& routes,
                                   const std::vector<Adapter>& adapters, std::u16string_view tunnelName) {
  const std::optional<std::uint32_t> target = ParseIpv4Address(address);
  if (!target) return 0;
  const RouteRow* best = nullptr;
  for (const RouteRow& route : routes) {
    if (route.family != platform::AddressFamily::Ipv4 || route.interfaceIndex == 0 || !PrefixContains(route, *target)) {
      continue;
    }
    const Adapter* adapter = FindByIndex(adapters, route.interfaceIndex);
    if (adapter == nullptr || !adapter->operUp || IsTunnelAdapter(*adapter, tunnelName)) continue;
    // The metric counts only between equal lengths: a /24 at metric 600 beats a /0 at metric 100.
    // Both comparisons are strict, so the first of equal routes stays.
    if (best == nullptr || route.prefixLength > best->prefixLength ||
        (route.prefixLength == best->prefixLength && route.metric < best->metric)) {
      best = &route;
    }
  }
  return best == nullptr ? 0 : best->interfaceIndex;
}

std::optional<ResolvedServer> ResolveServer(std::string_view host, std::u16string_view tunnelName,
                                            platform::Network& network) {
  const std::vector<std::string> addresses = platform::ResolveIpv4(host);
  if (addresses.empty()) return std::nullopt;
  ResolvedServer server;
  server.address = addresses.front();
  // Finding no interface does not fail the call; the address is still returned, with index 0.
  server.interfaceIndex = network.BestInterface(server.address).value_or(0);
  const std::vector<Adapter> adapters = network.Adapters();
  // The probe must not be bound to, nor the core pointed at, a tunnel that
  // is about to be replaced.
  const Adapter* chosen = FindByIndex(adapters, server.interfaceIndex);
  if (chosen != nullptr && IsTunnelAdapter(*chosen, tunnelName)) {
    const std::optional<std::vector<RouteRow>> routes = network.ForwardTable();
    // When the table cannot be read the index becomes 0, so the tunnel's own index is not handed
    // out.
    server.interfaceIndex = routes ? PhysicalInterfaceFor(server.address, *routes, adapters, tunnelName) : 0;
  }
  for (const Adapter& adapter : adapters) {
    if (adapter.index == server.interfaceIndex && !adapter.friendlyName.empty()) {
      server.interfaceName = adapter.friendlyName;
      break;
    }
  }
  return server;
}

std::optional<std::uint64_t> WaitForTunAdapter(std::u16string_view name, std::chrono::milliseconds timeout,
                                               platform::Network& network, std::chrono::milliseconds pollInterval) {
  const auto start = std::chrono::steady_clock::now();
  while (true) {
    for (const Adapter& adapter : network.Adapters()) {
      if (IsTunnelAdapter(adapter, name) && adapter.operUp) return adapter.luid;
    }
    std::this_thread::sleep_for(pollInterval);
    // Checked after the sleep, so even a timeout of 0 gets one look, and the wait can outlast its
    // limit by about one step: 600 ms in steps of 250 ms ends near 750 ms.
    if (std::chrono::steady_clock::now() >= start + timeout) return std::nullopt;
  }
}

bool IsTunAdapterUp(std::uint64_t luid, platform::Network& network) {
  const std::optional<platform::InterfaceRow> row = network.ReadInterfaceRow(luid);
  // An adapter without a row counts as down.
  return row && row->operUp;
}

void DeleteTunRoutes(std::uint64_t luid, platform::Network& network) {
  // Without this, rows whose interfaceLuid is 0 would match and be deleted.
  if (luid == 0) return;
  const std::optional<std::vector<RouteRow>> routes = network.ForwardTable();
  if (!routes) return;
  // The loop runs over a table read beforehand, so the deletions do not disturb it.
  for (const RouteRow& route : *routes) {
    if (route.interfaceLuid == luid) network.DeleteRoute(route);
  }
}

}  // namespace morvane::host
