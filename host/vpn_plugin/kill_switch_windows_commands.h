#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/vpn_plugin/ipv4_address.h"

namespace morvane::host {

// The kill switch on Windows: one hidden, elevated run of the command
// interpreter that calls netsh. Texts are UTF-8; the Windows side converts.
struct WindowsCommandRun {
  // Full path of cmd.exe.
  std::string program;
  // The parameter line exactly as the interpreter receives it.
  std::string parameters;
};

// An inclusive range of IPv4 addresses, host byte order.
struct Ipv4Range {
  std::uint32_t first = 0;
  std::uint32_t last = 0;
};

// True when the interpreter would take `text` literally inside double
// quotes: no character that it expands (%, !), escapes (^), splits at
// (&, |, <, >), that ends the quotes ("), and no control character.
bool IsLiteralForCommandInterpreter(std::string_view text);

// Every IPv4 address outside `kept`, as netsh lists addresses: ranges
// "a-b" or single addresses, comma-separated, in ascending order.
std::string Ipv4AddressesOutside(std::vector<Ipv4Range> kept);

// `systemFolder` is the system's own folder (where cmd.exe and netsh.exe
// are), as the system reports it. None when it or the core path holds
// characters the interpreter would not take literally.
//
// The firewall lets a block rule win over every allow rule, so the block
// rule itself leaves out what must pass: traffic from the tunnel adapter's
// own addresses (`tunnel`), and traffic to loopback, the private ranges and
// `serverAddress`. The copies an earlier arm left behind are deleted first.
std::optional<WindowsCommandRun> WindowsKillSwitchArmRun(std::string_view systemFolder, std::string_view corePath,
                                                         std::uint32_t serverAddress, const Ipv4Prefix& tunnel);
std::optional<WindowsCommandRun> WindowsKillSwitchDisarmRun(std::string_view systemFolder);

}  // namespace morvane::host
