#include "host/platform/folders.h"

#include <cstdlib>

namespace morvane::host::platform {

namespace {

// The XDG rule: the variable when it holds an absolute path, else the
// default under the home folder.
std::optional<std::filesystem::path> XdgFolder(const char* variable, const char* underHome) {
  if (const char* value = std::getenv(variable)) {
    std::filesystem::path path(value);
    if (path.is_absolute()) return path;
  }
  const char* home = std::getenv("HOME");
  if (home == nullptr) return std::nullopt;
  std::filesystem::path path(home);
  if (!path.is_absolute()) return std::nullopt;
  return path / underHome;
}

}  // namespace

std::optional<std::filesystem::path> LocalAppDataFolder() { return XdgFolder("XDG_DATA_HOME", ".local/share"); }

std::optional<std::filesystem::path> UserConfigFolder() { return XdgFolder("XDG_CONFIG_HOME", ".config"); }

}  // namespace morvane::host::platform
