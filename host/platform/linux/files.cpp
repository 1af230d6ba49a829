#include "host/platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "host/platform/linux/write_all.h"

namespace morvane::host::platform {

namespace {

constexpr mode_t kOwnerOnly = S_IRWXU;
constexpr mode_t kOwnerReadWrite = S_IRUSR | S_IWUSR;

// A real folder (not a link to one) that belongs to us.
bool IsOwnFolder(const std::filesystem::path& path, struct stat& info) {
  return lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == geteuid();
}

// XDG_RUNTIME_DIR is meant to be such a folder; take it only when it is.
std::optional<std::filesystem::path> RuntimeFolder() {
  const char* value = std::getenv("XDG_RUNTIME_DIR");
  if (value == nullptr) return std::nullopt;
  const std::filesystem::path path(value);
  struct stat info {};
  if (!path.is_absolute() || !IsOwnFolder(path, info) || (info.st_mode & (S_IRWXG | S_IRWXO)) != 0) return std::nullopt;
  return path;
}

// Else a folder of our own inside the shared temporary folder. Someone else
// may have made it first: then it is not ours and is refused.
std::optional<std::filesystem::path> PrivateFolderInTmp() {
  const char* tmp = std::getenv("TMPDIR");
  std::filesystem::path base = tmp != nullptr ? std::filesystem::path(tmp) : std::filesystem::path();
  if (!base.is_absolute()) base = "/tmp";
  const std::filesystem::path path = base / ("morvane-" + std::to_string(geteuid()));
  if (mkdir(path.c_str(), kOwnerOnly) != 0 && errno != EEXIST) return std::nullopt;
  struct stat info {};
  if (!IsOwnFolder(path, info)) return std::nullopt;
  if ((info.st_mode & ~S_IFMT) != kOwnerOnly && chmod(path.c_str(), kOwnerOnly) != 0) return std::nullopt;
  return path;
}

}  // namespace

bool MakeUserFolders(const std::filesystem::path& folder) {
  std::filesystem::path path;
  for (const auto& part : folder) {
    path /= part;
    if (mkdir(path.c_str(), kOwnerOnly) != 0 && errno != EEXIST) return false;
  }
  struct stat info {};
  return stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::optional<std::filesystem::path> UserTempFolder() {
  if (auto folder = RuntimeFolder()) return folder;
  return PrivateFolderInTmp();
}

bool WritePrivateFile(const std::filesystem::path& path, std::string_view contents) {
  if (unlink(path.c_str()) != 0 && errno != ENOENT) return false;
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kOwnerReadWrite);
  if (fd < 0) return false;
  // The creation mode passes through the umask; this does not.
  bool written = fchmod(fd, kOwnerReadWrite) == 0 && WriteAll(fd, contents);
  written = close(fd) == 0 && written;
  if (!written) unlink(path.c_str());
  return written;
}

bool RemoveFile(const std::filesystem::path& path) { return unlink(path.c_str()) == 0; }

bool PathExists(const std::filesystem::path& path) {
  struct stat info {};
  return lstat(path.c_str(), &info) == 0;
}

}  // namespace morvane::host::platform
