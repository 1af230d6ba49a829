#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace morvane::host::platform {

// How long the started program takes to end the core once asked to.
struct CoreStopWaits {
  // For the core to end once asked to.
  std::chrono::milliseconds stop;
  // After that, for the core ended without asking.
  std::chrono::milliseconds kill;
};

struct CoreStart {
  std::filesystem::path program;
  std::vector<std::string> arguments;
};

// The program to start with administrator rights to run the core at `core`
// with `arguments`; none when the core cannot be run that way.
//
// On Linux that is our supervisor, which lies next to the core and runs only
// the core beside it, as its own child. A core started as root ignores this
// program's signals, and the real one ignores the end of its input; the
// supervisor, root as well, ends it (asking, then after `waits.stop` without
// asking, then waiting `waits.kill`) once its own standard input closes,
// which happens also when this program ends, or once it is signalled. It
// ends with the core's exit code, so it lives exactly as long as the core.
// On Windows the core itself, ended through its process handle.
std::optional<CoreStart> CoreStartFor(const std::filesystem::path& core, const std::vector<std::string>& arguments,
                                      CoreStopWaits waits);

// The exit code of a start that never ran the core (on Linux the
// supervisor's, when it could not start it); none where there is none.
std::optional<int> CoreNotStartedCode();

}  // namespace morvane::host::platform
