#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>

#include "app/shell/state/value_equality.h"

namespace morvane {

// One statistics event of the host.
struct VpnTrafficStats {
  std::int64_t upload = 0;    // bytes sent
  std::int64_t download = 0;  // bytes received
  std::int64_t latency = 0;   // milliseconds
  std::chrono::seconds uptime{0};

  bool operator==(const VpnTrafficStats&) const = default;
  std::size_t hash() const { return hashFields(upload, download, latency, uptime.count()); }
};

}  // namespace morvane

template <>
struct std::hash<morvane::VpnTrafficStats> : morvane::ValueHash {};
