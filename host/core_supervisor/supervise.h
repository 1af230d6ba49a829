#pragma once

#include <chrono>
#include <filesystem>

namespace morvane::host::supervisor {

struct StopWaits {
  // For the core to end once asked to.
  std::chrono::milliseconds stop;
  // After that, for the core ended without asking.
  std::chrono::milliseconds kill;
};

// Reads the core's configuration from this process's standard input
// (configuration_frame.h), filters it once more as the rewrite does, writes
// it to a file only root can read (ConfigFileName) in `configFolder`, a
// folder only root can write, and runs `core` on it ("run -c FILE") as a
// child; the file goes when the core has ended. Then it waits: when the standard input ends (its
// starter closed it, or ended) or a termination, interrupt, hang-up or quit
// signal arrives, it asks the core to end, ends it without asking after
// `waits.stop`, and waits `waits.kill` more. The core also dies with this
// process. Returns the core's exit code (128 + signal when a signal ended
// it); kCoreNotStarted, with the reason on standard error, when it did not
// start it.
int Supervise(const std::filesystem::path& core, const std::filesystem::path& configFolder, StopWaits waits);

}  // namespace morvane::host::supervisor
