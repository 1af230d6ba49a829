#pragma once

#include <windows.h>
#include <shlobj.h>

#include <filesystem>
#include <optional>

namespace morvane::host::platform {

// The path of a known folder as the shell gives it; none when it does not.
std::optional<std::filesystem::path> KnownFolderPath(REFKNOWNFOLDERID id);

}  // namespace morvane::host::platform
