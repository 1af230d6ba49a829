#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>

#include "app/connection/vpn_traffic_stats.h"
#include "app/shell/state/value_equality.h"

namespace morvane {

// The traffic of the connection shown while connected; the zero value until
// the host's first statistics event.
struct ConnectionStats {
  std::int64_t upload = 0;    // bytes sent
  std::int64_t download = 0;  // bytes received
  std::int64_t latency = 0;   // milliseconds
  std::chrono::seconds uptime{0};

  static ConnectionStats from(const VpnTrafficStats& stats) {
    return ConnectionStats{stats.upload, stats.download, stats.latency, stats.uptime};
  }

  bool operator==(const ConnectionStats&) const = default;
  std::size_t hash() const { return hashFields(upload, download, latency, uptime.count()); }
};

}  // namespace morvane

template <>
struct std::hash<morvane::ConnectionStats> : morvane::ValueHash {};
