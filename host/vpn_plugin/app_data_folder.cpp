#include "host/vpn_plugin/app_data_folder.h"

#include "host/platform/files.h"
#include "host/platform/folders.h"

namespace morvane::host {

std::optional<std::filesystem::path> AppDataFolder() {
  const std::optional<std::filesystem::path> data = platform::LocalAppDataFolder();
  if (!data) return std::nullopt;
  const std::filesystem::path folder = *data / "Quorlin";
  // A failure is left to the file operations in the folder to meet.
  platform::MakeUserFolders(folder);
  return folder;
}

}  // namespace morvane::host
