/*
 * Asks the shell for a known folder and copies the path before its string is freed; a failure or
 * an empty path gives none.
 */
#include "host/platform/windows/known_folder.h"

namespace morvane::host::platform {

std::optional<std::filesystem::path> KnownFolderPath(REFKNOWNFOLDERID id) {
  PWSTR path = nullptr;
  std::optional<std::filesystem::path> folder;
  if (SUCCEEDED(SHGetKnownFolderPath(id, KF_FLAG_DEFAULT, nullptr, &path)) && path != nullptr && *path != L'\0') {
    folder = std::filesystem::path(path);
  }
  // Freed whether or not the call succeeded.
  CoTaskMemFree(path);
  return folder;
}

}  // namespace morvane::host::platform
