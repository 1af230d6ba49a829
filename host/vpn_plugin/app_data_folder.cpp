#include "host/vpn_plugin/app_data_folder.h"

#include <sys/stat.h>

#include <system_error>

#include "host/platform/folders.h"

namespace morvane::host {

std::optional<std::filesystem::path> AppDataFolder() {
  const std::optional<std::filesystem::path> data = platform::LocalAppDataFolder();
  if (!data) return std::nullopt;
  const std::filesystem::path folder = *data / "Quorlin";
  std::error_code ignored;
  std::filesystem::create_directories(data->parent_path(), ignored);
  mkdir(data->c_str(), S_IRWXU);
  mkdir(folder.c_str(), S_IRWXU);
  return folder;
}

}  // namespace morvane::host
