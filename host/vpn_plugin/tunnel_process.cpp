#include "host/vpn_plugin/tunnel_process.h"

#include "host/platform/core_start.h"
#include "host/platform/files.h"
#include "host/platform/path_text.h"

namespace morvane::host {

namespace {

constexpr char kConfigFileName[] = "morvane_nimbrel.json";

}  // namespace

std::filesystem::path TunnelProcess::CoreNextToProgram() {
  const std::optional<std::filesystem::path> program = platform::ExecutablePath();
  if (!program) return {};
  return program->parent_path() / platform::ExecutableFileName("nimbrel");
}

TunnelProcess::TunnelProcess() : TunnelProcess(CoreNextToProgram(), platform::SystemElevation()) {}

TunnelProcess::TunnelProcess(std::filesystem::path exePath, platform::Elevation& elevation, CoreWaits waits)
    : exePath_(std::move(exePath)), elevation_(elevation), waits_(waits) {}

TunnelProcess::~TunnelProcess() { Stop(); }

LaunchResult TunnelProcess::Launch(std::string_view configuration) {
  Stop();
  const std::optional<std::filesystem::path> folder = platform::UserTempFolder();
  if (!folder) return LaunchResult::Failed;
  configPath_ = *folder / kConfigFileName;
  if (!platform::WritePrivateFile(configPath_, configuration)) {
    configPath_.clear();
    return LaunchResult::Failed;
  }
  const LaunchResult result = StartCore();
  // The file holds the tunnel's credentials: only a running core may keep it.
  if (result != LaunchResult::Started) RemoveConfigFile();
  return result;
}

LaunchResult TunnelProcess::StartCore() {
  if (!platform::PathExists(exePath_)) return LaunchResult::Failed;
  const std::optional<platform::CoreStart> core =
      platform::CoreStartFor(exePath_, {"run", "-c", platform::PathText(configPath_)},
                             {waits_.stopWait, waits_.killWait});
  if (!core) return LaunchResult::Failed;

  platform::ElevatedStart start = elevation_.Start(core->program, core->arguments);
  if (start.outcome == platform::ElevatedStartOutcome::Declined) return LaunchResult::ElevationCancelled;
  if (start.outcome != platform::ElevatedStartOutcome::Started || !start.process) return LaunchResult::Failed;
  process_ = std::move(start.process);

  if (process_->WaitForExit(waits_.launchCheck) == platform::ProcessState::Ended) {
    const std::optional<int> code = process_->ExitCode();
    process_.reset();
    if (code && code == platform::CoreNotStartedCode()) return LaunchResult::Failed;
    return LaunchResult::ExitedImmediately;
  }
  return LaunchResult::Started;
}

void TunnelProcess::RemoveConfigFile() {
  if (configPath_.empty()) return;
  platform::RemoveFile(configPath_);
  configPath_.clear();
}

bool TunnelProcess::IsAlive() { return process_ && process_->State() == platform::ProcessState::Running; }

void TunnelProcess::Stop() {
  if (process_) {
    process_->Terminate();
    // What was started may itself take both waits to end the core.
    if (process_->WaitForExit(waits_.stopWait + waits_.killWait) == platform::ProcessState::Running) {
      process_->Kill();
      process_->WaitForExit(waits_.killWait);
    }
    process_.reset();
  }
  RemoveConfigFile();
}

}  // namespace morvane::host
