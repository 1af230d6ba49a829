#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace nimbrel::testing {

// Looks at adapters in the calling thread's network namespace.

struct AdapterCounters {
  std::uint64_t receivedBytes = 0;
  std::uint64_t sentBytes = 0;
};

bool AdapterExists(const std::string& name);
bool AdapterIsUp(const std::string& name);
// The adapter's IPv4 address and prefix length, as "a.b.c.d/n".
std::optional<std::string> AdapterAddress(const std::string& name);
std::optional<AdapterCounters> ReadAdapterCounters(const std::string& name);

// Waits at most `timeout` for the adapter to be up, or to be gone.
bool WaitForAdapterUp(const std::string& name, std::chrono::milliseconds timeout);
bool WaitForAdapterGone(const std::string& name, std::chrono::milliseconds timeout);

}  // namespace nimbrel::testing
