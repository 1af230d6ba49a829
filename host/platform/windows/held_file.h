#pragma once

#include <windows.h>

#include <filesystem>
#include <string_view>

namespace morvane::host::platform {

// Writes `contents` to a fresh file at `path` as WritePrivateFile does, and
// hands back its handle, open for writing and shared for reading only: while
// it is open, nobody else can write, rename, replace or delete the file.
// INVALID_HANDLE_VALUE on failure, and then nothing is left at the path.
HANDLE WriteHeldPrivateFile(const std::filesystem::path& path, std::string_view contents);

}  // namespace morvane::host::platform
