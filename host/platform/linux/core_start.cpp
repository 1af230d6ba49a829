#include "host/platform/core_start.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <system_error>

#include "host/core_supervisor/configuration_frame.h"
#include "host/core_supervisor/supervisor_names.h"
#include "host/platform/linux/native_process.h"

namespace morvane::host::platform {

struct CoreLaunch::Held {
  std::string framedConfiguration;
};

namespace {

bool Writable(const std::filesystem::path& path) { return faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0; }

// Whether this user could put something else at `entry`: its folder is
// theirs to write, unless the folder's sticky bit keeps them to their own
// entries there.
bool Replaceable(const std::filesystem::path& entry) {
  const std::filesystem::path folder = entry.parent_path();
  if (!Writable(folder)) return false;
  struct stat folderInfo {};
  struct stat entryInfo {};
  if (stat(folder.c_str(), &folderInfo) != 0 || lstat(entry.c_str(), &entryInfo) != 0) return true;
  const uid_t self = geteuid();
  return (folderInfo.st_mode & S_ISVTX) == 0 || entryInfo.st_uid == self || folderInfo.st_uid == self;
}

// Whether this user could change the program at `path`: write to it, or
// replace it or a folder on its way, the way it is named and the way its
// links lead. When that cannot be told, it counts as changeable.
bool ChangeableByThisUser(const std::filesystem::path& path) {
  std::error_code error;
  const std::filesystem::path named = std::filesystem::absolute(path, error).lexically_normal();
  if (error) return true;
  const std::filesystem::path resolved = std::filesystem::weakly_canonical(named, error);
  if (error) return true;
  for (const std::filesystem::path& route : {named, resolved}) {
    if (Writable(route)) return true;
    for (std::filesystem::path entry = route; entry.has_relative_path(); entry = entry.parent_path()) {
      if (Replaceable(entry)) return true;
    }
  }
  return false;
}

}  // namespace

std::optional<CoreLaunch> CoreLaunch::Prepare(const std::filesystem::path& core, std::string_view configuration,
                                              CoreStopWaits waits) {
  if (core.filename() != supervisor::kCoreFileName) return std::nullopt;
  if (configuration.size() > supervisor::kMaxConfigurationBytes) return std::nullopt;
  const std::filesystem::path supervisorPath = core.parent_path() / supervisor::kSupervisorFileName;
  // Root gains nothing by changing what it runs as root.
  if (geteuid() != 0) {
    for (const std::filesystem::path& program : {supervisorPath, core}) {
      if (!ChangeableByThisUser(program)) continue;
      std::fprintf(stderr,
                   "quorlin: the tunnel core is not started: %s would run as root, yet this user can change it; "
                   "install it where only root can write\n",
                   program.c_str());
      return std::nullopt;
    }
  }
  return CoreLaunch(supervisorPath, {std::to_string(waits.stop.count()), std::to_string(waits.kill.count())},
                    std::make_unique<Held>(Held{supervisor::FramedConfiguration(configuration)}));
}

CoreLaunch::CoreLaunch(std::filesystem::path program, std::vector<std::string> arguments, std::unique_ptr<Held> held)
    : program_(std::move(program)), arguments_(std::move(arguments)), held_(std::move(held)) {}
CoreLaunch::CoreLaunch(CoreLaunch&& other) noexcept = default;
CoreLaunch& CoreLaunch::operator=(CoreLaunch&& other) noexcept = default;
CoreLaunch::~CoreLaunch() = default;

bool CoreLaunch::HandOver(Process& started, std::chrono::milliseconds timeout) {
  Process::Native* native = started.native();
  if (native == nullptr || native->inputFd < 0) return false;
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  std::string_view rest = held_->framedConfiguration;
  while (!rest.empty()) {
    // A supervisor that has already ended fails the send; it raises no
    // signal here.
    const ssize_t sent = send(native->inputFd, rest.data(), rest.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    if (sent > 0) {
      rest.remove_prefix(static_cast<std::size_t>(sent));
      continue;
    }
    if (sent < 0 && errno == EINTR) continue;
    if (sent == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) return false;
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left <= std::chrono::milliseconds::zero()) return false;
    pollfd room{native->inputFd, POLLOUT, 0};
    if (poll(&room, 1, static_cast<int>(left.count())) < 0 && errno != EINTR) return false;
  }
  return true;
}

std::optional<int> CoreNotStartedCode() { return supervisor::kCoreNotStarted; }

}  // namespace morvane::host::platform
