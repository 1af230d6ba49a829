#include "host/vpn_plugin/kill_switch.h"

#include <chrono>

#include "host/platform/firewall.h"
#include "host/vpn_plugin/config_rewrite/utf16_to_utf8.h"
#include "host/vpn_plugin/app_data_folder.h"

namespace morvane::host {

namespace {

using namespace std::chrono_literals;

// A firewall run that has not ended by then counts as failed, although its
// commands may still finish afterwards.
constexpr auto kRunWait = 5000ms;

}  // namespace

KillSwitch::KillSwitch() : KillSwitch(TunSettings{}, platform::SystemElevation(), AppDataFolder()) {}

KillSwitch::KillSwitch(const TunSettings& tunnel, platform::Elevation& elevation,
                       std::optional<std::filesystem::path> recordFolder)
    : tunnelAdapter_(Utf16ToUtf8(tunnel.interfaceName)),
      tunnelNetwork_(ParseIpv4Prefix(tunnel.address)),
      elevation_(elevation),
      recordFolder_(std::move(recordFolder)) {}

KillSwitch::~KillSwitch() {
  if (active_) Disarm();
}

bool KillSwitch::Arm(const std::filesystem::path& corePath, std::string_view serverAddress, std::int32_t serverPort) {
  const std::optional<std::uint32_t> server = ParseIpv4Address(serverAddress);
  if (!server || serverPort < 1 || serverPort > 65535 || !tunnelNetwork_) return false;
  const std::optional<platform::FirewallRun> run = platform::KillSwitchArmRun(
      {corePath, *server, static_cast<std::uint16_t>(serverPort), tunnelAdapter_, tunnelNetwork_->address,
       tunnelNetwork_->length});
  if (!run) return false;

  platform::ElevatedStart start = elevation_.Start(run->program, run->arguments);
  if (start.outcome != platform::ElevatedStartOutcome::Started) return false;
  // A start that hands back no process cannot be checked and counts as done.
  if (start.process) {
    start.process->WaitForExit(kRunWait);
    if (start.process->ExitCode().value_or(1) != 0) return false;
  }
  active_ = true;
  if (recordFolder_) platform::RecordKillSwitchRules(*recordFolder_, true);
  return true;
}

void KillSwitch::Disarm() {
  const platform::FirewallRun run = platform::KillSwitchDisarmRun();
  platform::ElevatedStart start = elevation_.Start(run.program, run.arguments);
  bool removed = start.outcome == platform::ElevatedStartOutcome::Started;
  if (start.process) {
    start.process->WaitForExit(kRunWait);
    removed = removed && start.process->ExitCode() == 0;
  }
  active_ = false;
  if (removed && recordFolder_) platform::RecordKillSwitchRules(*recordFolder_, false);
}

bool KillSwitch::RulesMayBeInForce() const {
  return active_ || (recordFolder_ && platform::KillSwitchRulesRecorded(*recordFolder_));
}

}  // namespace morvane::host
