#include "host/platform/firewall.h"

#include <windows.h>

#include <chrono>

#include "host/platform/windows/child_start.h"
#include "host/platform/windows/wide_text.h"
#include "host/vpn_plugin/kill_switch_windows_commands.h"

namespace morvane::host::platform {

namespace {

using namespace std::chrono_literals;

// netsh answers a look-up within this; later counts as not known.
constexpr auto kLookupWait = 5000ms;

std::string SystemFolder() {
  wchar_t folder[MAX_PATH] = {};
  const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return {};
  return WideToUtf8(std::wstring_view(folder, length));
}

std::optional<FirewallRun> RunOf(const std::optional<WindowsCommandRun>& run) {
  if (!run) return std::nullopt;
  return FirewallRun{PathFromUtf8(run->program), {run->parameters}};
}

}  // namespace

std::optional<std::uint32_t> CoreSocketMark() { return std::nullopt; }

std::optional<FirewallRun> KillSwitchArmRun(const KillSwitchScope& scope) {
  return RunOf(WindowsKillSwitchArmRun(SystemFolder(), PathUtf8(scope.corePath), scope.serverAddress,
                                       Ipv4Prefix{scope.tunnelAddress, scope.tunnelPrefixLength}));
}

FirewallRun KillSwitchDisarmRun() {
  // Without the system's folder there is nothing to run; the run then fails
  // to start, which is what its caller expects of a failure.
  return RunOf(WindowsKillSwitchDisarmRun(SystemFolder())).value_or(FirewallRun{});
}

bool KillSwitchRulesRecorded(const std::filesystem::path&) {
  // Showing rules needs no administrator rights; netsh ends with 0 only when
  // it found one of that name.
  const std::filesystem::path netsh = PathFromUtf8(SystemFolder()) / "netsh.exe";
  std::optional<Process> lookup =
      StartHiddenChild(netsh, {"advfirewall", "firewall", "show", "rule", std::string("name=") + kBlockAllRule});
  if (!lookup || lookup->WaitForExit(kLookupWait) != ProcessState::Ended) return false;
  return lookup->ExitCode() == 0;
}

void RecordKillSwitchRules(const std::filesystem::path&, bool) {}

bool RecordKillSwitchArming(const std::filesystem::path&) { return false; }

}  // namespace morvane::host::platform
