#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/platform/process.h"

namespace morvane::host::platform {

// How long the started program takes to end the core once asked to.
struct CoreStopWaits {
  // For the core to end once asked to.
  std::chrono::milliseconds stop;
  // After that, for the core ended without asking.
  std::chrono::milliseconds kill;
};

// One start of the core with administrator rights on one configuration,
// from before the start until the core has ended. The core runs as root: its
// configuration reaches it where no other program of the user can change it
// on the way, and what is started is nothing the user could have changed.
//
// On Linux the program started is our supervisor, which lies next to the
// core and runs only the core beside it, as its own child. A core started as
// root ignores this program's signals, and the real one ignores the end of
// its input; the supervisor, root as well, ends it (asking, then after
// `waits.stop` without asking, then waiting `waits.kill`) once its own
// standard input closes, which happens also when this program ends, or once
// it is signalled. It ends with the core's exit code, so it lives exactly as
// long as the core. The configuration goes to it over that input, which only
// the two of them hold; it filters it once more and writes it for the core
// in a folder only root can write. Unless this program runs as root itself,
// neither the supervisor nor the core may be files this user could change.
//
// On Windows the core itself, ended through its process handle. It reads its
// configuration from a file in the user's temporary folder, readable by the
// user, the administrators and the system only, which this object holds open
// from its writing until it goes, sharing it for reading only: nobody can
// change, replace or delete it meanwhile.
class CoreLaunch {
 public:
  // None when the core at `core` cannot be run that way; where the reason is
  // the user's to mend, it goes to standard error.
  static std::optional<CoreLaunch> Prepare(const std::filesystem::path& core, std::string_view configuration,
                                           CoreStopWaits waits);
  CoreLaunch(CoreLaunch&& other) noexcept;
  CoreLaunch& operator=(CoreLaunch&& other) noexcept;
  // On Windows the file goes with it.
  ~CoreLaunch();

  // What to start with administrator rights.
  const std::filesystem::path& Program() const { return program_; }
  const std::vector<std::string>& Arguments() const { return arguments_; }

  // Hands the configuration to `started`, the program once it runs, waiting
  // at most `timeout` for it to take it all; false when it did not.
  bool HandOver(Process& started, std::chrono::milliseconds timeout);

 private:
  // What each platform keeps of the configuration until the core has ended.
  struct Held;
  CoreLaunch(std::filesystem::path program, std::vector<std::string> arguments, std::unique_ptr<Held> held);

  std::filesystem::path program_;
  std::vector<std::string> arguments_;
  std::unique_ptr<Held> held_;
};

// The exit code of a start that never ran the core (on Linux the
// supervisor's, when it could not start it); none where there is none.
std::optional<int> CoreNotStartedCode();

}  // namespace morvane::host::platform
