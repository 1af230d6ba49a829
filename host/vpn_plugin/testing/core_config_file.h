#pragma once

#include <filesystem>

#include "host/core_supervisor/supervisor_names.h"
#include "host/platform/linux/native_process.h"
#include "host/platform/process.h"

namespace morvane::host::testing {

// Where the core's supervisor that runs as `supervisor` writes the
// configuration the core runs on.
inline std::filesystem::path CoreConfigOf(platform::Process& supervisor) {
  return std::filesystem::path(supervisor::kConfigFolder) / supervisor::ConfigFileName(supervisor.native()->pid);
}

}  // namespace morvane::host::testing
