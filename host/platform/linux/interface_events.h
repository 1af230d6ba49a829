#pragma once

#include <linux/netlink.h>

#include <cstdint>
#include <optional>
#include <set>
#include <vector>

#include "host/platform/network.h"

namespace morvane::host::platform {

// Which rtnetlink messages are interface changes, and of which kind. This is
// the one place that says so:
//   RTM_NEWLINK for an interface not known before  -> Added
//   RTM_NEWLINK for a known interface              -> ParameterChange
//     (its state, flags, MTU, name or link-layer address changed)
//   RTM_DELLINK                                    -> Deleted
//   anything else (addresses, routes, neighbours)  -> no interface change
std::optional<InterfaceChangeKind> ClassifyInterfaceEvent(std::uint16_t messageType, bool interfaceKnown);

struct InterfaceEvent {
  Adapter row;
  InterfaceChangeKind kind;
};

// Tells the interface changes in a stream of link notifications, keeping the
// set of known interfaces up to date as they come and go.
class InterfaceTracker {
 public:
  explicit InterfaceTracker(const std::vector<Adapter>& present);

  std::optional<InterfaceEvent> Apply(const nlmsghdr& message);
  // After lost notifications: start again from what is present now.
  void Reset(const std::vector<Adapter>& present);

 private:
  std::set<std::uint32_t> known_;
};

}  // namespace morvane::host::platform
