#include "host/platform/shell.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include "host/platform/linux/exec_signals.h"
#include "host/platform/linux/network_settings.h"

namespace morvane::host::platform {

namespace {

struct SettingsProgram {
  std::string_view name;
  // Empty: the program takes none.
  std::string_view argument;
};

constexpr SettingsProgram kSettingsPrograms[] = {
    {"gnome-control-center", "network"},
    {"systemsettings", "kcm_networkmanagement"},
    {"nm-connection-editor", ""},
};

// Relative and empty entries (the current folder) are passed over, so where
// the host happens to run never decides what it starts.
std::optional<std::filesystem::path> FindProgram(std::string_view name, std::string_view pathVariable) {
  while (true) {
    const size_t end = pathVariable.find(':');
    const std::string_view entry = pathVariable.substr(0, end);
    if (!entry.empty() && entry.front() == '/') {
      const std::filesystem::path program = std::filesystem::path(entry) / name;
      struct stat info {};
      if (stat(program.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(program.c_str(), X_OK) == 0) {
        return program;
      }
    }
    if (end == std::string_view::npos) return std::nullopt;
    pathVariable.remove_prefix(end + 1);
  }
}

bool IsSet(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && *value != '\0';
}

// Runs in the grandchild between fork and exec: async-signal-safe calls only.
[[noreturn]] void ExecDetached(char* const* argv, int devNull) {
  setsid();
  ResetSignalsForExec();
  // Nothing of ours stays open in it: a pipe that someone reads to its end
  // would otherwise wait for the settings window to close.
  for (int stream = STDIN_FILENO; stream <= STDERR_FILENO; ++stream) {
    if (stream == devNull) {
      fcntl(stream, F_SETFD, 0);
    } else if (dup2(devNull, stream) < 0) {
      _exit(127);
    }
  }
  close_range(STDERR_FILENO + 1, ~0U, CLOSE_RANGE_CLOEXEC);
  execv(argv[0], argv);
  _exit(127);
}

// Starts `argv` as the child of a child that ends at once, so that the
// program belongs to the system's reaper and not to us, and waits only for
// that short-lived child.
void StartDetached(const std::vector<std::string>& argv) {
  std::vector<char*> pointers;
  pointers.reserve(argv.size() + 1);
  for (const std::string& argument : argv) pointers.push_back(const_cast<char*>(argument.c_str()));
  pointers.push_back(nullptr);

  const int devNull = open("/dev/null", O_RDWR | O_CLOEXEC);
  if (devNull < 0) return;
  const pid_t pid = fork();
  if (pid == 0) {
    if (fork() == 0) ExecDetached(pointers.data(), devNull);
    _exit(0);
  }
  close(devNull);
  if (pid < 0) return;
  while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
  }
}

}  // namespace

std::optional<std::vector<std::string>> NetworkSettingsCommand(std::string_view pathVariable) {
  for (const SettingsProgram& candidate : kSettingsPrograms) {
    const auto program = FindProgram(candidate.name, pathVariable);
    if (!program) continue;
    std::vector<std::string> command{program->string()};
    if (!candidate.argument.empty()) command.emplace_back(candidate.argument);
    return command;
  }
  return std::nullopt;
}

bool HasGraphicalSession() { return IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY"); }

void OpenNetworkSettings() {
  if (!HasGraphicalSession()) return;
  const char* path = std::getenv("PATH");
  if (path == nullptr) return;
  if (const auto command = NetworkSettingsCommand(path)) StartDetached(*command);
}

}  // namespace morvane::host::platform
