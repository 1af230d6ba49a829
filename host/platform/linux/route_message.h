#pragma once

#include <linux/netlink.h>

#include <optional>

#include "host/platform/network.h"

namespace morvane::host::platform {

// The forwarding-table row of a route message (RTM_NEWROUTE), with its
// interface's LUID still 0; none for anything else.
std::optional<RouteRow> ParseRouteMessage(const nlmsghdr& message);

// A route the kernel resolved for one lookup rather than one of its tables.
bool IsCachedRoute(const nlmsghdr& message);

}  // namespace morvane::host::platform
