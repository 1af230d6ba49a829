/*
 * Runs the tunnel core as an elevated process and takes it down again. Launch clears an earlier
 * run, prepares the configuration and leaves the rest to StartCore, which starts the process,
 * hands the configuration over and watches for an early end. process_ and launch_ describe the
 * current run, and Stop releases both.
 */
#include "host/vpn_plugin/tunnel_process.h"

#include "host/platform/files.h"

namespace morvane::host {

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
  if (!platform::PathExists(exePath_)) return LaunchResult::Failed;
  launch_ = platform::CoreLaunch::Prepare(exePath_, configuration, {waits_.stopWait, waits_.killWait});
  if (!launch_) return LaunchResult::Failed;
  const LaunchResult result = StartCore();
  // The configuration holds the tunnel's credentials: only a running core
  // may keep it.
  if (result != LaunchResult::Started) launch_.reset();
  return result;
}

LaunchResult TunnelProcess::StartCore() {
  platform::ElevatedStart start = elevation_.Start(launch_->Program(), launch_->Arguments());
  if (start.outcome == platform::ElevatedStartOutcome::Declined) return LaunchResult::ElevationCancelled;
  if (start.outcome != platform::ElevatedStartOutcome::Started || !start.process) return LaunchResult::Failed;
  process_ = std::move(start.process);

  if (!launch_->HandOver(*process_, waits_.launchCheck)) {
    Stop();
    return LaunchResult::Failed;
  }
  // With the default 1500 ms, a core that ends 1 s after the hand-over is caught here; one that
  // ends after 2 s counts as started, and IsAlive tells later.
  if (process_->WaitForExit(waits_.launchCheck) == platform::ProcessState::Ended) {
    const std::optional<int> code = process_->ExitCode();
    process_.reset();
    // An unknown exit code does not match and is reported as ExitedImmediately.
    if (code && code == platform::CoreNotStartedCode()) return LaunchResult::Failed;
    return LaunchResult::ExitedImmediately;
  }
  return LaunchResult::Started;
}

bool TunnelProcess::IsAlive() { return process_ && process_->State() == platform::ProcessState::Running; }

void TunnelProcess::Stop() {
  if (process_) {
    process_->Terminate();
    // What was started may itself take both waits to end the core.
    if (process_->WaitForExit(waits_.stopWait + waits_.killWait) == platform::ProcessState::Running) {
      process_->Kill();
      // By default up to 4 s have passed above, and this adds at most 1 s.
      process_->WaitForExit(waits_.killWait);
    }
    process_.reset();
  }
  launch_.reset();
}

}  // namespace morvane::host
