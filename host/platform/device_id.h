#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace morvane::host::platform {

// The text that names this machine for as long as the system is installed
// (on Linux the machine id, on Windows the machine GUID). It is shared by
// every program on the machine: hand out only values derived from it. None
// when the system has none.
std::optional<std::string> MachineId();

// The same, read from the first of `files` that holds one: the first line,
// without surrounding white space.
std::optional<std::string> MachineId(const std::vector<std::filesystem::path>& files);

}  // namespace morvane::host::platform
