#pragma once

#include <filesystem>
#include <optional>

namespace morvane::host::platform {

// The user's folder for the program's own data (on Linux the XDG data
// folder, on Windows the local application data folder); none when the
// system does not tell.
std::optional<std::filesystem::path> LocalAppDataFolder();

// The user's folder for per-user configuration (on Linux the XDG
// configuration folder); none when the system does not tell.
std::optional<std::filesystem::path> UserConfigFolder();

}  // namespace morvane::host::platform
