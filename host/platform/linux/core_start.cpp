#include "host/platform/core_start.h"

#include "host/core_supervisor/supervisor_names.h"

namespace morvane::host::platform {

std::optional<CoreStart> CoreStartFor(const std::filesystem::path& core, const std::vector<std::string>& arguments,
                                      CoreStopWaits waits) {
  if (core.filename() != supervisor::kCoreFileName) return std::nullopt;
  CoreStart start{core.parent_path() / supervisor::kSupervisorFileName,
                  {std::to_string(waits.stop.count()), std::to_string(waits.kill.count())}};
  start.arguments.insert(start.arguments.end(), arguments.begin(), arguments.end());
  return start;
}

std::optional<int> CoreNotStartedCode() { return supervisor::kCoreNotStarted; }

}  // namespace morvane::host::platform
