#pragma once

#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "host/platform/testing/scratch_folder.h"

namespace morvane::host::testing {

// Runs that start at once but do their work only once the test says so: a
// firewall run that outlasts any wait, however short, and still ends.
class HeldRuns {
 public:
  struct Command {
    std::filesystem::path program;
    std::vector<std::string> arguments;
  };

  // What to start in place of `program` with `arguments`: a shell that
  // waits for ReleaseAll() and then becomes that program.
  Command Hold(const std::filesystem::path& program, const std::vector<std::string>& arguments);
  // Lets every held run go on, and returns once each has ended; false when
  // one did not.
  bool ReleaseAll();

 private:
  ScratchFolder folder_;
  std::mutex mutex_;
  int made_ = 0;
  // The gates of the runs not yet released.
  std::vector<std::filesystem::path> gates_;
};

}  // namespace morvane::host::testing
