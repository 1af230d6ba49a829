#pragma once

#include <filesystem>
#include <optional>

namespace morvane::host {

// The program's own folder in the user's data folder, made when missing
// (only the user may enter it: it holds the tunnel's credentials); none when
// the system names no data folder.
std::optional<std::filesystem::path> AppDataFolder();

}  // namespace morvane::host
