/*
 * Puts text into a file for root alone and ties the file's life to an object. Write first gets a
 * checked descriptor of the folder, then removes, creates and cleans up relative to it, so
 * renaming the folder's path meanwhile does not redirect those steps. The destructor unlinks by
 * the stored path.
 */
#include "host/core_supervisor/root_only_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "host/platform/linux/write_all.h"

namespace morvane::host::supervisor {

namespace {

// The folder, opened without following a link, when it is root's alone.
int OpenRootsFolder(const std::filesystem::path& folder, std::string& error) {
  if (mkdir(folder.c_str(), S_IRWXU) != 0 && errno != EEXIST) {
    error = "cannot make " + folder.string();
    return -1;
  }
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  struct stat info {};
  if (fd < 0 || fstat(fd, &info) != 0) {
    error = "cannot open the folder " + folder.string() + " (a link is not followed)";
    if (fd >= 0) close(fd);
    return -1;
  }
  // Mode 0755 passes, since 0755 & 0022 is 0; 01777 leaves 0022 and is refused.
  if (info.st_uid != 0 || (info.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
    error = folder.string() + " is not a folder that only root can write";
    close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

std::optional<RootOnlyFile> RootOnlyFile::Write(const std::filesystem::path& folder, const std::string& name,
                                                std::string_view contents, std::string& error) {
  const int folderFd = OpenRootsFolder(folder, error);
  if (folderFd < 0) return std::nullopt;
  // Only root writes here: what is at the name was left by an earlier run.
  if (unlinkat(folderFd, name.c_str(), 0) != 0 && errno != ENOENT) {
    error = "cannot remove the old " + (folder / name).string();
    close(folderFd);
    return std::nullopt;
  }
  const int fd = openat(folderFd, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
  // The umask may have cleared bits of the mode given to openat; fchmod sets exactly 0600.
  bool written = fd >= 0 && fchmod(fd, S_IRUSR | S_IWUSR) == 0 && platform::WriteAll(fd, contents);
  // close stands first so that it runs even after a failed write; its own failure counts too.
  if (fd >= 0) written = close(fd) == 0 && written;
  if (!written && fd >= 0) unlinkat(folderFd, name.c_str(), 0);
  close(folderFd);
  if (!written) {
    error = "cannot write " + (folder / name).string();
    return std::nullopt;
  }
  return RootOnlyFile(folder / name);
}

// Emptying the other path keeps a moved-from object, such as the temporary behind Write's return
// value, from unlinking the file.
RootOnlyFile::RootOnlyFile(RootOnlyFile&& other) noexcept : path_(std::exchange(other.path_, {})) {}

RootOnlyFile::~RootOnlyFile() {
  if (!path_.empty()) unlink(path_.c_str());
}

}  // namespace morvane::host::supervisor
