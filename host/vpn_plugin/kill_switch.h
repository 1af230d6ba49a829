#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "host/platform/elevation.h"
#include "host/vpn_plugin/config_rewrite/tun_settings.h"
#include "host/vpn_plugin/ipv4_address.h"

namespace morvane::host {

// How long the firewall's runs are waited for. An arm's run that has not
// ended by then counts as failed, although its commands may still finish
// afterwards.
struct FirewallRunWaits {
  std::chrono::milliseconds arm{5000};
  std::chrono::milliseconds disarm{5000};
};

// The firewall rules that keep traffic from leaving the machine outside the
// tunnel. While armed, only loopback traffic, traffic through the tunnel
// adapter, the tunnel's TCP connection to its server, the core's own
// connections and what the link needs (address leases, neighbours) leave
// the machine; everything else is blocked, IPv6 and traffic forwarded for
// guests included. Used by one sequence at a time; every call blocks for the
// elevated run.
class KillSwitch {
 public:
  // The adapter of the default tunnel settings, changed the system's way.
  KillSwitch();
  // With a `recordFolder`, an arm is recorded there from the moment its run
  // starts, and the record goes only with a run that ended having changed
  // nothing or with a disarm known to have removed the rules, so that a
  // later run can tell they may still be in force.
  KillSwitch(const TunSettings& tunnel, platform::Elevation& elevation,
             std::optional<std::filesystem::path> recordFolder = std::nullopt, FirewallRunWaits waits = {});
  // Disarms when active.
  ~KillSwitch();
  KillSwitch(const KillSwitch&) = delete;
  KillSwitch& operator=(const KillSwitch&) = delete;

  // Puts the rules in force for the core at `corePath` and its server at
  // the IPv4 address `serverAddress` and TCP port `serverPort`, replacing the
  // rules of an earlier arm. True only when the rules are in force; on false
  // `active` is as it was. A run still going at the end of its wait counts
  // as failed, yet may still put the rules in force.
  bool Arm(const std::filesystem::path& corePath, std::string_view serverAddress, std::int32_t serverPort);
  // Removes the rules, whatever the run's outcome; `active` is false after.
  void Disarm();

  bool active() const { return active_; }
  // Armed by this object, an arm of its run that may still put them in
  // force, or recorded as in force by an earlier one.
  bool RulesMayBeInForce() const;

 private:
  // Waits, as long as for an arm's run, for one that outlived its wait;
  // false while it still runs.
  bool SettlePendingArm();

  bool active_ = false;
  std::string tunnelAdapter_;
  std::optional<Ipv4Prefix> tunnelNetwork_;
  platform::Elevation& elevation_;
  std::optional<std::filesystem::path> recordFolder_;
  const FirewallRunWaits waits_;
  std::optional<platform::Process> pendingArm_;
};

}  // namespace morvane::host
