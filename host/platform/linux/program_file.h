#pragma once

#include <unistd.h>

#include <filesystem>
#include <system_error>

namespace morvane::host::platform {

// A regular file the user may run.
inline bool IsExecutableFile(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error) && access(path.c_str(), X_OK) == 0;
}

}  // namespace morvane::host::platform
