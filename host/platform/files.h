#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace morvane::host::platform {

// The user's own folder for temporary files, one no other user can enter
// (so nobody can plant a file or link in it first); created when needed.
// None when no such folder can be had.
std::optional<std::filesystem::path> UserTempFolder();

// Makes `folder` and the folders on the way to it that are missing, each for
// the user alone; folders that exist are left as they are. True when the
// folder is there afterwards.
bool MakeUserFolders(const std::filesystem::path& folder);

// Writes `contents` to a fresh file at `path` that only the user (and on
// Windows the administrators and the system) can read. An old file is removed
// first and the new one created exclusively, so a link planted at the path is
// never followed. On failure nothing is left at the path.
bool WritePrivateFile(const std::filesystem::path& path, std::string_view contents);

// Removes the file (or link) itself; false when it could not be removed,
// also when it was not there.
bool RemoveFile(const std::filesystem::path& path);

// True when something (a file, a folder, a link) is known to be at `path`;
// false when it is not there or the system cannot tell.
bool PathExists(const std::filesystem::path& path);

}  // namespace morvane::host::platform
