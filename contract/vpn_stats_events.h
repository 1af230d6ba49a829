#pragma once

#include <cstdint>

// Statistics events on channel::kStatsEvents: a map sent once a second while
// the host's statistics run. Each key carries the C++ type whose codec
// encoding the host uses for its value.
namespace contract::stats {

template <typename T>
struct TypedKey {
  using Value = T;
  const char* name;
};

// Bytes sent on the tunnel adapter since the latest connect or switch.
inline constexpr TypedKey<std::int64_t> kUpload{"upload"};
// Bytes received on the tunnel adapter since the latest connect or switch.
inline constexpr TypedKey<std::int64_t> kDownload{"download"};
// Milliseconds of the host's last successful probe connect; 0 before any.
inline constexpr TypedKey<std::int32_t> kLatency{"latency"};
// Whole seconds since the connection began; a switch does not restart it.
inline constexpr TypedKey<std::int64_t> kUptimeSec{"uptimeSec"};

}  // namespace contract::stats
