#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "host/platform/process.h"

namespace morvane::host::platform {

enum class ElevatedStartOutcome {
  Started,
  // The user dismissed the system's prompt for administrator rights.
  Declined,
  Failed,
};

struct ElevatedStart {
  ElevatedStartOutcome outcome = ElevatedStartOutcome::Failed;
  // Set when the system handed back the started process.
  std::optional<Process> process;
};

// Starts programs with administrator rights, hidden. May show the system's
// prompt and blocks until the user has answered it.
class Elevation {
 public:
  virtual ~Elevation() = default;
  // `arguments` reach the program as they are: no shell reads them.
  virtual ElevatedStart Start(const std::filesystem::path& program, const std::vector<std::string>& arguments) = 0;
};

// The system's own way: on Linux directly when this process already runs as
// root, else through pkexec; on Windows the shell's "runas".
Elevation& SystemElevation();

}  // namespace morvane::host::platform
