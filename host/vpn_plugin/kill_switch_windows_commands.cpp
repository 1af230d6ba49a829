/*
 * Builds the cmd.exe runs that arm and disarm three outbound firewall rules through netsh; it
 * returns text and starts no process itself. Arming checks both paths, works out the block rule's
 * address lists by subtracting the kept ranges from the IPv4 space, and chains deletes and adds
 * into one parameter line. Disarming reuses the same deletes. The path checks must come before
 * text is assembled, because the helpers that join and quote neither escape nor check what they
 * are given.
 */
#include "host/vpn_plugin/kill_switch_windows_commands.h"

#include <algorithm>

#include "host/platform/firewall.h"

namespace morvane::host {

namespace {

using platform::kAllowLoopbackRule;
using platform::kAllowTunnelRule;
using platform::kBlockAllRule;

constexpr char kLoopback[] = "127.0.0.0/8,::1";
// IPv6 apart from the unspecified and loopback addresses, the unique-local
// range fc00::/7 and the link-local range fe80::/10.
constexpr char kIpv6Outside[] =
    "::2-fbff:ffff:ffff:ffff:ffff:ffff:ffff:ffff,"
    "fe00::-fe7f:ffff:ffff:ffff:ffff:ffff:ffff:ffff,"
    "fec0::-ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff";
constexpr char kIpv6All[] = "::-ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff";

Ipv4Range RangeOf(const Ipv4Prefix& prefix) {
  const std::uint32_t mask = prefix.length <= 0 ? 0 : ~std::uint32_t{0} << (32 - std::min(prefix.length, 32));
  return {prefix.address & mask, (prefix.address & mask) | ~mask};
}

// The ranges the core reaches directly (private, link-local) and loopback.
std::vector<Ipv4Range> LocalIpv4Ranges() {
  return {RangeOf({0x0a000000, 8}), RangeOf({0x7f000000, 8}), RangeOf({0xa9fe0000, 16}), RangeOf({0xac100000, 12}),
          RangeOf({0xc0a80000, 16})};
}

std::string FormatRange(std::uint64_t first, std::uint64_t last) {
  const std::string start = FormatIpv4Address(static_cast<std::uint32_t>(first));
  if (first == last) return start;
  return start + "-" + FormatIpv4Address(static_cast<std::uint32_t>(last));
}

// The interpreter splits the unquoted program path of netsh at blanks and
// delimiters: the system folder may hold only plain path characters.
bool IsPlainFolder(std::string_view folder) {
  if (folder.empty()) return false;
  return std::all_of(folder.begin(), folder.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ':' || c == '\\' ||
           c == '.' || c == '_' || c == '-';
  });
}

std::string InFolder(std::string_view folder, std::string_view file) {
  std::string path(folder);
  // back() needs a non-empty folder, which IsPlainFolder has ensured before each call.
  if (path.back() != '\\') path += '\\';
  return path + std::string(file);
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

std::string DeleteRule(const std::string& netsh, const char* name) {
  return netsh + " advfirewall firewall delete rule name=" + Quoted(name);
}

std::string AddRule(const std::string& netsh, const char* name, const std::string& parameters) {
  return netsh + " advfirewall firewall add rule name=" + Quoted(name) + " " + parameters;
}

// Deletes every copy of the three rules, the block rule first.
std::string DeleteAll(const std::string& netsh, const char* separator) {
  return DeleteRule(netsh, kBlockAllRule) + separator + DeleteRule(netsh, kAllowTunnelRule) + separator +
         DeleteRule(netsh, kAllowLoopbackRule);
}

}  // namespace

bool IsLiteralForCommandInterpreter(std::string_view text) {
  return std::none_of(text.begin(), text.end(), [](char c) {
    // Where char is signed, UTF-8 bytes from 0x80 up would be negative and fall below 0x20; the
    // cast keeps them accepted.
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7f || std::string_view("%!^&|<>\"").find(c) != std::string_view::npos;
  });
}

std::string Ipv4AddressesOutside(std::vector<Ipv4Range> kept) {
  std::sort(kept.begin(), kept.end(), [](const Ipv4Range& a, const Ipv4Range& b) { return a.first < b.first; });
  std::string list;
  std::uint64_t next = 0;
  for (const Ipv4Range& range : kept) {
    if (range.first > range.last) continue;
    if (range.first > next) {
      if (!list.empty()) list += ",";
      list += FormatRange(next, range.first - 1);
    }
    next = std::max<std::uint64_t>(next, std::uint64_t{range.last} + 1);
  }
  if (next <= 0xffffffff) {
    if (!list.empty()) list += ",";
    list += FormatRange(next, 0xffffffff);
  }
  return list;
}

// The deletes are joined by & because netsh reports failure when no rule has the name, as on a
// first arm, and the run must go on. && binds tighter than &, so the adds form a group of their
// own, with the block rule last, once both allow rules are in place.
std::optional<WindowsCommandRun> WindowsKillSwitchArmRun(std::string_view systemFolder, std::string_view corePath,
                                                         std::uint32_t serverAddress, const Ipv4Prefix& tunnel) {
  if (!IsPlainFolder(systemFolder) || corePath.empty() || !IsLiteralForCommandInterpreter(corePath)) return std::nullopt;
  const std::string netsh = InFolder(systemFolder, "netsh.exe");

  std::vector<Ipv4Range> remoteKept = LocalIpv4Ranges();
  remoteKept.push_back({serverAddress, serverAddress});
  // A packet is blocked only if both lists match, so being left out of either one lets it pass.
  // The tunnel is known by an IPv4 prefix alone, hence the local side takes in all of IPv6.
  const std::string blockScope = "localip=" + Ipv4AddressesOutside({RangeOf(tunnel)}) + "," + kIpv6All +
                                 " remoteip=" + Ipv4AddressesOutside(remoteKept) + "," + kIpv6Outside;

  // A failed add ends the chain, so the exit code tells whether all three
  // are in force.
  const std::string parameters =
      "/c " + DeleteAll(netsh, " & ") + " & " +
      AddRule(netsh, kAllowLoopbackRule, std::string("dir=out action=allow remoteip=") + kLoopback) + " && " +
      AddRule(netsh, kAllowTunnelRule, "dir=out action=allow program=" + Quoted(corePath) + " enable=yes") + " && " +
      AddRule(netsh, kBlockAllRule, "dir=out action=block " + blockScope);
  return WindowsCommandRun{InFolder(systemFolder, "cmd.exe"), parameters};
}

std::optional<WindowsCommandRun> WindowsKillSwitchDisarmRun(std::string_view systemFolder) {
  if (!IsPlainFolder(systemFolder)) return std::nullopt;
  // Here && ends the run at the first delete that fails, and that failure becomes the exit code.
  return WindowsCommandRun{InFolder(systemFolder, "cmd.exe"),
                           "/c " + DeleteAll(InFolder(systemFolder, "netsh.exe"), " && ")};
}

}  // namespace morvane::host
