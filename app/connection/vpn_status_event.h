#pragma once

#include <QString>
#include <cstddef>
#include <optional>

#include "app/connection/vpn_tunnel_status.h"
#include "app/shell/state/value_equality.h"

namespace morvane {

// One status event of the host.
struct VpnStatusEvent {
  VpnTunnelStatus status = VpnTunnelStatus::idle;
  // The host's failure reason, for status failed.
  std::optional<QString> error;

  bool operator==(const VpnStatusEvent&) const = default;
  std::size_t hash() const { return hashFields(status, error); }
};

}  // namespace morvane

template <>
struct std::hash<morvane::VpnStatusEvent> : morvane::ValueHash {};
