#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string_view>

#include "host/platform/core_start.h"
#include "host/platform/elevation.h"
#include "host/platform/process.h"

namespace morvane::host {

enum class LaunchResult {
  Started = 0,
  ElevationCancelled = 1,
  // The configuration could not be written, the core is missing, or it
  // could not be started.
  Failed = 2,
  // The core had already ended at the launch check.
  ExitedImmediately = 3,
};

// How long the launch and the stop wait for the core.
struct CoreWaits {
  // A core that is still up this long after its start counts as started.
  std::chrono::milliseconds launchCheck{1500};
  // For the core to end once asked to.
  std::chrono::milliseconds stopWait{3000};
  // After the stop wait the core is ended without asking, where the system
  // lets us, and waited for this long, so that none is left running.
  std::chrono::milliseconds killWait{1000};
};

// Owns the tunnel core: starts it with administrator rights on its
// configuration, handed over where no other program of the user can change
// it (on Linux through the supervisor beside it, which also lets a core
// running as root still stop when asked; see platform::CoreLaunch), checks
// that it stays up and stops it again. Used by one sequence at a time; every
// call blocks.
class TunnelProcess {
 public:
  // The core next to this program, started the system's way.
  TunnelProcess();
  TunnelProcess(std::filesystem::path exePath, platform::Elevation& elevation, CoreWaits waits = {});
  ~TunnelProcess();
  TunnelProcess(const TunnelProcess&) = delete;
  TunnelProcess& operator=(const TunnelProcess&) = delete;

  // Stops a running core first. The configuration holds the tunnel's
  // credentials: its file is readable by the user (Windows) or root (Linux)
  // only, and only a started core keeps it, until it stops.
  LaunchResult Launch(std::string_view configuration);
  // The started core still runs; false also when that cannot be told.
  bool IsAlive();
  // Ends the core (waiting a bounded time) and lets go of its configuration;
  // returns once the core has ended, unless even the kill was refused. Safe
  // at any time, also twice.
  void Stop();

  const std::filesystem::path& ExePath() const { return exePath_; }
  // The core's place: next to this program; empty when that is unknown.
  static std::filesystem::path CoreNextToProgram();

 private:
  LaunchResult StartCore();

  std::optional<platform::Process> process_;
  // The configuration of the current or last launch, until the next stop.
  std::optional<platform::CoreLaunch> launch_;
  std::filesystem::path exePath_;
  platform::Elevation& elevation_;
  const CoreWaits waits_;
};

}  // namespace morvane::host
