#include "host/vpn_plugin/kill_switch.h"

#include "host/platform/firewall.h"
#include "host/vpn_plugin/config_rewrite/utf16_to_utf8.h"
#include "host/vpn_plugin/app_data_folder.h"

namespace morvane::host {

KillSwitch::KillSwitch() : KillSwitch(TunSettings{}, platform::SystemElevation(), AppDataFolder()) {}

KillSwitch::KillSwitch(const TunSettings& tunnel, platform::Elevation& elevation,
                       std::optional<std::filesystem::path> recordFolder, FirewallRunWaits waits)
    : tunnelAdapter_(Utf16ToUtf8(tunnel.interfaceName)),
      tunnelNetwork_(ParseIpv4Prefix(tunnel.address)),
      elevation_(elevation),
      recordFolder_(std::move(recordFolder)),
      waits_(waits) {}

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

  // Two arms' runs in flight at once could end in either order.
  SettlePendingArm();
  // From here on the rules may be in force, whatever becomes of this process.
  const bool recordedBefore = recordFolder_ && platform::RecordKillSwitchArming(*recordFolder_);
  // A run that ended with a failure changed nothing (nft applies its batch
  // as a whole or not at all; Windows asks its firewall, not the record).
  const auto changedNothing = [&] {
    if (recordFolder_ && !recordedBefore && !pendingArm_) platform::RecordKillSwitchRules(*recordFolder_, false);
    return false;
  };
  platform::ElevatedStart start = elevation_.Start(run->program, run->arguments);
  if (start.outcome != platform::ElevatedStartOutcome::Started) return changedNothing();
  // A start that hands back no process cannot be checked and counts as done.
  if (start.process) {
    if (start.process->WaitForExit(waits_.arm) != platform::ProcessState::Ended) {
      pendingArm_ = std::move(start.process);
      return false;
    }
    if (start.process->ExitCode().value_or(1) != 0) return changedNothing();
  }
  active_ = true;
  return true;
}

void KillSwitch::Disarm() {
  // A removal that an unfinished arm could still follow is no removal.
  const bool armSettled = SettlePendingArm();
  const platform::FirewallRun run = platform::KillSwitchDisarmRun();
  platform::ElevatedStart start = elevation_.Start(run.program, run.arguments);
  bool removed = start.outcome == platform::ElevatedStartOutcome::Started;
  if (start.process) {
    start.process->WaitForExit(waits_.disarm);
    removed = removed && start.process->ExitCode() == 0;
  }
  active_ = false;
  if (removed && armSettled && recordFolder_) platform::RecordKillSwitchRules(*recordFolder_, false);
}

bool KillSwitch::SettlePendingArm() {
  if (!pendingArm_) return true;
  if (pendingArm_->WaitForExit(waits_.arm) == platform::ProcessState::Running) return false;
  pendingArm_.reset();
  return true;
}

bool KillSwitch::RulesMayBeInForce() const {
  return active_ || pendingArm_ || (recordFolder_ && platform::KillSwitchRulesRecorded(*recordFolder_));
}

}  // namespace morvane::host
