#include "host/platform/firewall.h"

#include <arpa/inet.h>
#include <net/if.h>

#include <algorithm>
#include <cstdio>

namespace morvane::host::platform {

namespace {

constexpr char kNft[] = "/usr/sbin/nft";
// A table of our own, in the family that covers IPv4 and IPv6 alike, so
// that arming and disarming never touch anybody else's rules.
constexpr char kTable[] = "inet morvanevpn_kill_switch";

std::string Quoted(const char* text) { return std::string("\"") + text + "\""; }

std::string RuleIn(const char* chain, const std::string& match, const char* name) {
  return std::string("add rule ") + kTable + " " + chain + " " + match + " comment " + Quoted(name);
}

std::string OutputRule(const std::string& match, const char* name) { return RuleIn("output", match, name); }
std::string ForwardRule(const std::string& match, const char* name) { return RuleIn("forward", match, name); }

// Adapter names reach nft's own language: only the characters that the
// kernel's names normally hold, so none can end a string or a command.
bool IsPlainAdapterName(const std::string& name) {
  if (name.empty() || name.size() >= IFNAMSIZ) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.';
  });
}

std::string Ipv4Text(std::uint32_t address) {
  const in_addr network{htonl(address)};
  char text[INET_ADDRSTRLEN] = {};
  inet_ntop(AF_INET, &network, text, sizeof text);
  return text;
}

std::string MarkText(std::uint32_t mark) {
  char text[16] = {};
  std::snprintf(text, sizeof text, "0x%08x", mark);
  return text;
}

// nft reads all its arguments as one batch, applied as a whole or not at
// all. Adding the table first lets the delete succeed when there is none.
FirewallRun Batch(const std::vector<std::string>& commands) {
  FirewallRun run{kNft, {}};
  for (const std::string& command : commands) {
    if (!run.arguments.empty()) run.arguments.emplace_back(";");
    run.arguments.push_back(command);
  }
  return run;
}

}  // namespace

std::optional<std::uint32_t> CoreSocketMark() { return kCoreSocketMark; }

std::optional<FirewallRun> KillSwitchArmRun(const KillSwitchScope& scope) {
  if (!IsPlainAdapterName(scope.tunnelAdapter)) return std::nullopt;
  const std::string tunnel = "\"" + scope.tunnelAdapter + "\"";
  return Batch({
      std::string("add table ") + kTable,
      std::string("delete table ") + kTable,
      std::string("add table ") + kTable,
      std::string("add chain ") + kTable + " output { type filter hook output priority 0 ; policy accept ; }",
      std::string("add chain ") + kTable + " forward { type filter hook forward priority 0 ; policy accept ; }",
      OutputRule("oifname \"lo\" accept", kAllowLoopbackRule),
      OutputRule("oifname " + tunnel + " accept", kAllowTunnelRule),
      // The tunnel's own connection to its server.
      OutputRule("ip daddr " + Ipv4Text(scope.serverAddress) + " tcp dport " + std::to_string(scope.serverPort) + " accept",
                 kAllowTunnelRule),
      OutputRule("meta mark " + MarkText(kCoreSocketMark) + " accept", kAllowTunnelRule),
      // The link's own needs, which never leave it: renewing the address
      // lease (DHCPv4 to any server, DHCPv6 from the link-local address),
      // finding routers and neighbours, and the multicast listener reports
      // that let DHCPv6 and neighbour discovery reach this machine.
      OutputRule("meta nfproto ipv4 udp sport 68 udp dport 67 accept", kAllowTunnelRule),
      OutputRule("ip6 saddr fe80::/10 ip6 daddr { fe80::/10, ff02::1:2 } udp sport 546 udp dport 547 accept",
                 kAllowTunnelRule),
      OutputRule("ip6 hoplimit 255 icmpv6 type { nd-router-solicit, nd-neighbor-solicit, nd-neighbor-advert } accept",
                 kAllowTunnelRule),
      OutputRule("ip6 hoplimit 1 icmpv6 type { mld-listener-report, mld-listener-done, mld2-listener-report } accept",
                 kAllowTunnelRule),
      // Rejected rather than dropped, so that the sender learns at once: TCP
      // with a reset, which unlike an error message is never rate-limited.
      OutputRule("meta l4proto tcp reject with tcp reset", kBlockAllRule),
      OutputRule("reject with icmpx admin-prohibited", kBlockAllRule),
      // Guests go through the tunnel or nowhere; the tunnel's answers reach
      // them. Dropped, since a rejection sent from here would leave through
      // the output rules, which block it.
      ForwardRule("oifname " + tunnel + " accept", kAllowTunnelRule),
      ForwardRule("iifname " + tunnel + " accept", kAllowTunnelRule),
      ForwardRule("drop", kBlockAllRule),
  });
}

FirewallRun KillSwitchDisarmRun() {
  return Batch({std::string("add table ") + kTable, std::string("delete table ") + kTable});
}

}  // namespace morvane::host::platform
