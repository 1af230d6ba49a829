// The tunnel core's supervisor on Linux:
// `quorlin-core-supervisor <stop wait ms> <kill wait ms>`, the core's
// configuration on its standard input. Started with administrator rights in
// place of the core, it runs the core that lies beside it on that
// configuration and ends it when asked (see supervise.h).
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string_view>

#include "host/core_supervisor/supervise.h"
#include "host/core_supervisor/supervisor_names.h"
#include "host/platform/process.h"

namespace {

std::optional<std::chrono::milliseconds> ReadMilliseconds(std::string_view text) {
  std::uint32_t value = 0;
  const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || failure != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return std::chrono::milliseconds(value);
}

}  // namespace

int main(int argc, char** argv) {
  using namespace morvane::host;
  const std::optional<std::chrono::milliseconds> stop = argc == 3 ? ReadMilliseconds(argv[1]) : std::nullopt;
  const std::optional<std::chrono::milliseconds> kill = argc == 3 ? ReadMilliseconds(argv[2]) : std::nullopt;
  if (!stop || !kill) {
    std::fprintf(stderr, "usage: %s <stop wait ms> <kill wait ms>, the configuration on standard input\n",
                 supervisor::kSupervisorFileName);
    return supervisor::kCoreNotStarted;
  }
  const std::optional<std::filesystem::path> self = platform::ExecutablePath();
  if (!self) {
    std::fprintf(stderr, "%s: cannot tell where the core lies\n", supervisor::kSupervisorFileName);
    return supervisor::kCoreNotStarted;
  }
  return supervisor::Supervise(self->parent_path() / supervisor::kCoreFileName, supervisor::kConfigFolder,
                               {*stop, *kill});
}
