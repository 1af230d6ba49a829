#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace morvane::host::supervisor {

struct StopWaits {
  // For the core to end once asked to.
  std::chrono::milliseconds stop;
  // After that, for the core ended without asking.
  std::chrono::milliseconds kill;
};

// Runs `core` with `arguments` as a child and waits. When this process's
// standard input ends (its starter closed it, or ended) or a termination,
// interrupt, hang-up or quit signal arrives, it asks the core to end, ends
// it without asking after `waits.stop`, and waits `waits.kill` more. The
// core also dies with this process. Returns the core's exit code (128 +
// signal when a signal ended it), kCoreNotStarted when it could not start.
int Supervise(const std::filesystem::path& core, const std::vector<std::string>& arguments, StopWaits waits);

}  // namespace morvane::host::supervisor
