#pragma once

#include <QString>
#include <cstddef>
#include <optional>
#include <variant>

#include "app/connection/vpn_status_event.h"
#include "app/connection/vpn_traffic_stats.h"
#include "app/shell/state/value_equality.h"

namespace morvane {

// Connect, or switch when a connection is under way or up.
struct ConnectRequested {
  std::optional<QString> preferredNodeId;  // a location id; none: the backend picks

  bool operator==(const ConnectRequested&) const = default;
  std::size_t hash() const { return hashFields(preferredNodeId); }
};

struct DisconnectRequested {
  bool operator==(const DisconnectRequested&) const = default;
  std::size_t hash() const { return hashFields(); }
};

// The connect watchdog ran out.
struct ConnectWatchdogFired {
  bool operator==(const ConnectWatchdogFired&) const = default;
  std::size_t hash() const { return hashFields(); }
};

// A status event of the host.
struct TunnelStatusChanged {
  VpnStatusEvent event;

  bool operator==(const TunnelStatusChanged&) const = default;
  std::size_t hash() const { return hashFields(event); }
};

// A statistics event of the host.
struct TrafficStatsUpdated {
  VpnTrafficStats stats;

  bool operator==(const TrafficStatsUpdated&) const = default;
  std::size_t hash() const { return hashFields(stats); }
};

// A session is known: reconcile a tunnel still running from an earlier run
// with what the backend reports.
struct RestoreConnectionRequested {
  bool operator==(const RestoreConnectionRequested&) const = default;
  std::size_t hash() const { return hashFields(); }
};

using ConnectionEvent = std::variant<ConnectRequested, DisconnectRequested, ConnectWatchdogFired,
                                     TunnelStatusChanged, TrafficStatsUpdated, RestoreConnectionRequested>;

}  // namespace morvane
