#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace morvane::host::testing {

inline constexpr char kConnected[] = "connected";

// Opens a TCP connection to `address` (IPv4 or IPv6 text) and `port` from a
// child process of its own, in the calling thread's network namespace; with
// `mark`, the child's socket carries that mark first. `kConnected`, or what
// went wrong. A connect that gets no answer is given up after a few seconds.
std::string ConnectFromChild(const std::string& address, std::uint16_t port, std::optional<std::uint32_t> mark = std::nullopt);

}  // namespace morvane::host::testing
