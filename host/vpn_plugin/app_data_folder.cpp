#include "host/vpn_plugin/app_data_folder.h"

#include <system_error>

#include "host/platform/folders.h"

namespace morvane::host {

namespace {

// Failures are left to the file operations in the folder to meet.
void MakeOwnFolder(const std::filesystem::path& folder) {
  std::error_code ignored;
  if (std::filesystem::create_directory(folder, ignored)) {
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all, ignored);
  }
}

}  // namespace

std::optional<std::filesystem::path> AppDataFolder() {
  const std::optional<std::filesystem::path> data = platform::LocalAppDataFolder();
  if (!data) return std::nullopt;
  std::error_code ignored;
  std::filesystem::create_directories(data->parent_path(), ignored);
  MakeOwnFolder(*data);
  const std::filesystem::path folder = *data / "Quorlin";
  MakeOwnFolder(folder);
  return folder;
}

}  // namespace morvane::host
