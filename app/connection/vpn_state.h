#pragma once

#include <QString>
#include <cstddef>
#include <variant>

#include "app/connection/active_connection.h"
#include "app/connection/connection_stats.h"
#include "app/shell/state/value_equality.h"

namespace morvane {

struct VpnDisconnected {
  bool operator==(const VpnDisconnected&) const = default;
  std::size_t hash() const { return hashFields(); }
};

// A new connection is asking the platform whether the VPN can be used.
struct VpnPreparing {
  bool operator==(const VpnPreparing&) const = default;
  std::size_t hash() const { return hashFields(); }
};

// A connect or a switch is under way.
struct VpnConnecting {
  bool operator==(const VpnConnecting&) const = default;
  std::size_t hash() const { return hashFields(); }
};

// The tunnel is up; every new statistics value is a new state.
struct VpnConnected {
  ActiveConnection connection;
  ConnectionStats stats;

  bool operator==(const VpnConnected&) const = default;
  std::size_t hash() const { return hashFields(connection, stats); }
};

struct VpnDisconnecting {
  bool operator==(const VpnDisconnecting&) const = default;
  std::size_t hash() const { return hashFields(); }
};

// The last attempt failed.
struct VpnError {
  QString message;

  bool operator==(const VpnError&) const = default;
  std::size_t hash() const { return hashFields(message); }
};

using VpnState = std::variant<VpnDisconnected, VpnPreparing, VpnConnecting, VpnConnected, VpnDisconnecting, VpnError>;

}  // namespace morvane
