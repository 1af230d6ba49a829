#include "host/vpn_plugin/tunnel_process.h"

#include "host/platform/files.h"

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
  if (!platform::PathExists(exePath_)) return LaunchResult::Failed;

  platform::ElevatedStart start = elevation_.Start(exePath_, {"run", "-c", configPath_.string()});
  if (start.outcome == platform::ElevatedStartOutcome::Declined) return LaunchResult::ElevationCancelled;
  if (start.outcome != platform::ElevatedStartOutcome::Started || !start.process) return LaunchResult::Failed;
  process_ = std::move(start.process);

  if (process_->WaitForExit(waits_.launchCheck) == platform::ProcessState::Ended) {
    process_.reset();
    platform::RemoveFile(configPath_);
    configPath_.clear();
    return LaunchResult::ExitedImmediately;
  }
  return LaunchResult::Started;
}

bool TunnelProcess::IsAlive() { return process_ && process_->State() == platform::ProcessState::Running; }

void TunnelProcess::Stop() {
  if (process_) {
    process_->Terminate();
    if (process_->WaitForExit(waits_.stopWait) == platform::ProcessState::Running) {
      process_->Kill();
      process_->WaitForExit(waits_.killWait);
    }
    process_.reset();
  }
  if (!configPath_.empty()) {
    platform::RemoveFile(configPath_);
    configPath_.clear();
  }
}

}  // namespace morvane::host
