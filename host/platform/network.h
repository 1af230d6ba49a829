#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace morvane::host::platform {

// Interface types as the system numbers them. A TUN device counts as the
// proprietary virtual adapter type, as WinTUN's adapter does on Windows.
inline constexpr std::uint32_t kInterfaceTypeOther = 1;
inline constexpr std::uint32_t kInterfaceTypeEthernet = 6;
inline constexpr std::uint32_t kInterfaceTypeLoopback = 24;
inline constexpr std::uint32_t kInterfaceTypeVirtual = 53;

struct Adapter {
  std::uint32_t index = 0;
  // Names this interface for as long as it exists (the system's LUID); never
  // 0, so 0 can mean "no adapter".
  std::uint64_t luid = 0;
  std::uint32_t type = kInterfaceTypeOther;
  std::u16string friendlyName;
  bool operUp = false;
};

// What the system counts for one interface.
struct InterfaceRow {
  std::uint64_t inOctets = 0;
  std::uint64_t outOctets = 0;
  bool operUp = false;
};

enum class AddressFamily { Ipv4, Ipv6 };

// One row of the forwarding table.
struct RouteRow {
  AddressFamily family = AddressFamily::Ipv4;
  // In network byte order; an IPv4 destination takes the first 4 bytes.
  std::array<std::uint8_t, 16> destination{};
  std::uint8_t prefixLength = 0;
  std::uint32_t metric = 0;
  // 0 for a route that leaves through no single interface.
  std::uint32_t interfaceIndex = 0;
  std::uint64_t interfaceLuid = 0;
  // The row as the system gave it, which is what it needs to delete it.
  std::vector<std::uint8_t> native;
};

enum class InterfaceChangeKind {
  ParameterChange = 0,
  Added = 1,
  Deleted = 2,
  Initial = 3,
};

// Receives one change of one interface, on the notifications' own thread.
using InterfaceChangeCallback = void (*)(void* context, const Adapter& row, InterfaceChangeKind kind);

// A registration for interface-change notifications. Destroying it cancels
// the registration and waits for a callback that is running, so it must not
// be destroyed while holding anything that callback waits for. Destroyed from
// within the callback, it only ends the deliveries, and the thread finishes
// that callback by itself.
class InterfaceNotification {
 public:
  virtual ~InterfaceNotification() = default;
};

// The system's network interfaces and routes.
class Network {
 public:
  virtual ~Network() = default;

  // Every adapter, in the system's order; empty when the list cannot be read.
  virtual std::vector<Adapter> Adapters() = 0;
  // The interface the system would send to this IPv4 address (dotted)
  // through; none when it cannot tell.
  virtual std::optional<std::uint32_t> BestInterface(std::string_view ipv4Address) = 0;
  // Counters and state of the interface; none when it is gone or the system
  // does not answer.
  virtual std::optional<InterfaceRow> ReadInterfaceRow(std::uint64_t luid) = 0;
  // The IPv4 and IPv6 routes of every table; none when they cannot be read.
  virtual std::optional<std::vector<RouteRow>> ForwardTable() = 0;
  // False when the system refused.
  virtual bool DeleteRoute(const RouteRow& row) = 0;
  // Calls `callback` for every later change of an interface (no initial
  // notification), on a thread of the registration's own. None when the
  // system takes no registration.
  virtual std::unique_ptr<InterfaceNotification> NotifyInterfaceChange(InterfaceChangeCallback callback, void* context) = 0;
};

// Linux: rtnetlink.
Network& SystemNetwork();

// The IPv4 addresses of `host` in dotted form, in the resolver's order; empty
// when it has none or the lookup fails.
std::vector<std::string> ResolveIpv4(std::string_view host);

}  // namespace morvane::host::platform
