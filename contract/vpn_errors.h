#pragma once

#include <array>

// The error replies of connect and switchServer: a code and a message, no
// details. Every one but kInvalidArgs is followed by the status event
// "failed" whose error is the failure's reason.
namespace contract::error {

struct ChannelError {
  const char* code;
  const char* message;
};

// A failure of a connect or switch and the reason its "failed" event carries.
struct ConnectFailure {
  const char* code;
  const char* message;
  const char* reason;
};

// The arguments are not a map, or config is absent or not a text. No event.
inline constexpr ChannelError kInvalidArgs{"INVALID_ARGS", "config required"};

// The configuration has no proxy outbound.
inline constexpr ConnectFailure kInvalidConfig{"INVALID_CONFIG", "No proxy outbound found in config",
                                               "invalid_config"};
// The server name does not resolve to an IPv4 address.
inline constexpr ConnectFailure kDnsFailed{"DNS_FAILED", "Could not resolve server address", "dns_failed"};
// The kill switch is enabled and arming it fails.
inline constexpr ConnectFailure kFirewallFailed{"FIREWALL_FAILED", "Could not arm kill switch",
                                                "firewall_failed"};
// The user declined the elevation prompt.
inline constexpr ConnectFailure kUacCancelled{"UAC_CANCELLED", "Could not start the tunnel process",
                                              "uac_cancelled"};
// The tunnel core fails to start.
inline constexpr ConnectFailure kLaunchFailed{"START_FAILED", "Could not start the tunnel process",
                                              "launch_failed"};
// The tunnel core ended within the launch check.
inline constexpr ConnectFailure kExitedImmediately{"START_FAILED", "Could not start the tunnel process",
                                                   "exited_immediately"};
// No tunnel adapter came up within 5000 ms.
inline constexpr ConnectFailure kAdapterTimeout{"ADAPTER_TIMEOUT", "WinTUN adapter did not come up",
                                                "adapter_timeout"};

// The reason of a "failed" event that answers no call: the tunnel core of a
// connected tunnel ended without being asked to.
inline constexpr const char* kCoreExited = "core_exited";

// In the order the host's connect sequence can meet them.
inline constexpr std::array kConnectFailures{
    kInvalidConfig, kDnsFailed,         kFirewallFailed, kUacCancelled,
    kLaunchFailed,  kExitedImmediately, kAdapterTimeout,
};

}  // namespace contract::error
