#include "host/platform/core_start.h"

namespace morvane::host::platform {

// The core is started itself and ended through its process handle, which
// reaches it whatever account it runs under.
std::optional<CoreStart> CoreStartFor(const std::filesystem::path& core, const std::vector<std::string>& arguments,
                                      CoreStopWaits) {
  return CoreStart{core, arguments};
}

std::optional<int> CoreNotStartedCode() { return std::nullopt; }

}  // namespace morvane::host::platform
