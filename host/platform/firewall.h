#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace morvane::host::platform {

// The rule names the kill switch's rules carry, so that they can be found
// and removed again.
inline constexpr char kAllowLoopbackRule[] = "MorvaneVPN-KS-allow-lo";
inline constexpr char kAllowTunnelRule[] = "MorvaneVPN-KS-allow-tunnel";
inline constexpr char kBlockAllRule[] = "MorvaneVPN-KS-block-all";

// On Linux the core's own connections (to its server, and the direct ones
// of its split-tunnel and private-address routes) are told apart by this
// mark on their sockets, which its configuration has it set on every socket
// it opens. Only a process with network administration rights can set a
// mark, so no ordinary program can claim it, and this program stays blocked
// even when it runs as root itself.
inline constexpr std::uint32_t kCoreSocketMark = 0x4d56;

// The mark the core is to put on its sockets: kCoreSocketMark on Linux; none
// on Windows, whose rules know the core by its path.
std::optional<std::uint32_t> CoreSocketMark();

// What may still leave the machine while the kill switch is armed, besides
// loopback traffic and what the link itself needs (address leases, finding
// neighbours). Nothing is forwarded for guests (containers, virtual
// machines, shared connections) but into the tunnel.
struct KillSwitchScope {
  // The tunnel core: on Windows a rule names it; on Linux the mark of its
  // sockets stands for it.
  std::filesystem::path corePath;
  // The server the core connects to: IPv4, host byte order, and the TCP
  // port the tunnel uses.
  std::uint32_t serverAddress = 0;
  std::uint16_t serverPort = 0;
  // The virtual adapter the core brings up (it need not exist yet when the
  // rules are put in force): its name, and its IPv4 network (host byte
  // order), which is where the tunnelled traffic comes from.
  std::string tunnelAdapter;
  std::uint32_t tunnelAddress = 0;
  int tunnelPrefixLength = 32;
};

// One run of the system's firewall tool, started with administrator rights.
struct FirewallRun {
  std::filesystem::path program;
  std::vector<std::string> arguments;
};

// The run that puts the kill switch's rules in force, replacing whatever
// rules of its own were in force before; none when the scope cannot be
// expressed safely.
std::optional<FirewallRun> KillSwitchArmRun(const KillSwitchScope& scope);

// The run that removes them again.
FirewallRun KillSwitchDisarmRun();

// Whether rules of ours may still be in force, told without administrator
// rights, so that rules an earlier run left behind can be found. On Linux a
// record in `recordFolder` that names the boot and the network namespace the
// rules were put in force for; Windows asks the firewall itself.
bool KillSwitchRulesRecorded(const std::filesystem::path& recordFolder);
void RecordKillSwitchRules(const std::filesystem::path& recordFolder, bool inForce);
// Records, as an arm's run is about to start, that rules may be in force
// from now on; true when they were recorded as in force already.
bool RecordKillSwitchArming(const std::filesystem::path& recordFolder);

}  // namespace morvane::host::platform
