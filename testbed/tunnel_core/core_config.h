#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nimbrel {

struct Ipv4Prefix {
  // In network byte order, as the kernel takes it.
  std::uint32_t address = 0;
  int length = 0;
};

struct Endpoint {
  std::string address;
  std::uint16_t port = 0;
};

// Ways to misbehave on purpose, for the host's tests.
struct TestModes {
  // End at once, as on a configuration it cannot run.
  bool exitAtOnce = false;
  // Bring the adapter up only this long after the start.
  std::optional<std::chrono::milliseconds> adapterDelay;
  // Run without ever making the adapter.
  bool adapterNever = false;
  // Carry on through the termination signal and the end of standard input.
  bool ignoreTermination = false;
  // Once running, open one TCP connection of its own to this IPv4 endpoint
  // outside the tunnel, as its direct routes do, and report how it went.
  std::optional<Endpoint> directConnection;
};

// What the stand-in takes from the configuration the host gives it.
struct CoreConfig {
  std::string interfaceName;
  Ipv4Prefix address;
  std::string server;
  // The mark it puts on every socket it opens ("route"."default_mark").
  std::optional<std::uint32_t> defaultMark;
  // The programs whose traffic a process rule ("process_path") sends past
  // the tunnel, in the rule's order.
  std::vector<std::string> bypassPrograms;
  TestModes testModes;
};

// The configuration of `text`, or none with `error` telling why it cannot run.
// The test modes are its member "testMode", or, where the host's rewrite keeps
// no member of its own, the proxy outbound's.
std::optional<CoreConfig> ParseCoreConfig(std::string_view text, std::string& error);

// The test modes that the environment sets (NIMBREL_EXIT_AT_ONCE,
// NIMBREL_ADAPTER_DELAY_MS, NIMBREL_ADAPTER_NEVER, NIMBREL_IGNORE_TERMINATION)
// take the place of the configuration's.
void ApplyEnvironment(TestModes& modes, const std::function<const char*(const char*)>& getenv);

std::string FormatPrefix(const Ipv4Prefix& prefix);

}  // namespace nimbrel
