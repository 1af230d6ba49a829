#pragma once

#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace morvane::host::testing {

// What a tunnel leaves on the machine, looked at in the calling thread's
// network namespace. Where a look itself cannot be taken, the test fails.

inline constexpr char kTunnelAdapter[] = "MorvaneVPN";
// The adapter's far end: the core answers what is sent there.
inline constexpr char kTunnelPeer[] = "172.19.34.2";
inline constexpr char kTunnelLocal[] = "172.19.34.1";
inline constexpr char kNft[] = "/usr/sbin/nft";

// Processes that run the core at `core` as children of this program or of
// the core's supervisor it started, ended ones not yet reaped included. Only
// this process's own: tests running beside it start cores of their own.
std::vector<pid_t> CoreChildren(const std::filesystem::path& core);

// The routes of every table, both families, that leave through `adapter`,
// as `ip` prints them.
std::vector<std::string> RoutesThrough(const std::string& adapter);

// Our table of kill-switch rules is in force.
bool KillSwitchRulesInForce();

// Sends one UDP datagram of `payloadSize` bytes through the tunnel to its
// peer and waits for the core's echo. The bytes that crossed the adapter each
// way (the payload with its IPv4 and UDP headers); 0, and a failure of the
// test, when no echo came.
std::size_t EchoThroughTunnel(std::size_t payloadSize);

}  // namespace morvane::host::testing
