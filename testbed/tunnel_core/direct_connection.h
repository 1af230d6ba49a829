#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "testbed/tunnel_core/core_config.h"

namespace nimbrel {

inline constexpr char kDirectConnected[] = "connected";

// Opens a TCP connection to `endpoint` (IPv4) on a socket that carries
// `mark`, as every socket of the core does, and closes it again.
// `kDirectConnected`, or what went wrong; a connect that gets no answer is
// given up after a few seconds.
std::string ConnectDirectly(const Endpoint& endpoint, std::optional<std::uint32_t> mark);

}  // namespace nimbrel
