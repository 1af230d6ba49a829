#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace morvane::host::platform {

// The program that `flatpak run` with these arguments (those after "run")
// starts, as the path its process has inside the sandbox (/app/...): what the
// system shows as the process's executable. None where that cannot be told
// for sure: an application not installed, a command outside the
// application's own files, or a script (its process runs the interpreter).
// Installations: the user's (FLATPAK_USER_DIR, else flatpak/ in the XDG data
// folder), then the system's (FLATPAK_SYSTEM_DIR, else /var/lib/flatpak).
std::optional<std::filesystem::path> FlatpakProgram(const std::vector<std::string>& runArguments);

}  // namespace morvane::host::platform
