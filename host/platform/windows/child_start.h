#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "host/platform/process.h"

namespace morvane::host::platform {

// Starts `program` with `arguments` as this user, without a window, its
// standard input a pipe that the Process closes; none when it cannot start.
std::optional<Process> StartHiddenChild(const std::filesystem::path& program, const std::vector<std::string>& arguments);

}  // namespace morvane::host::platform
