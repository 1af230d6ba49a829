/*
 * Gives the path of wintun.dll beside the running program, without checking that it exists.
 */
#include "host/platform/tun_driver.h"

#include "host/platform/process.h"

namespace morvane::host::platform {

std::filesystem::path TunDriverPath() {
  const std::optional<std::filesystem::path> program = ExecutablePath();
  if (!program) return {};
  return program->parent_path() / "wintun.dll";
}

}  // namespace morvane::host::platform
