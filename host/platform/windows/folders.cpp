/*
 * Maps the two per-user data folders to the shell's known folders, local and roaming, asking the
 * shell anew on each call.
 */
#include "host/platform/folders.h"

#include "host/platform/windows/known_folder.h"

namespace morvane::host::platform {

std::optional<std::filesystem::path> LocalAppDataFolder() { return KnownFolderPath(FOLDERID_LocalAppData); }

std::optional<std::filesystem::path> UserConfigFolder() { return KnownFolderPath(FOLDERID_RoamingAppData); }

}  // namespace morvane::host::platform
