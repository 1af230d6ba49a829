#include "host/platform/linux/child_start.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

#include "host/platform/linux/exec_signals.h"
#include "host/platform/linux/native_process.h"

namespace morvane::host::platform {

namespace {

// The child's end of the start check. pkexec keeps 0 to 2 and closes
// everything from 3 up when it runs the program, which is what tells us the
// prompt has been answered.
constexpr int kCheckFd = 3;

struct Pipe {
  int read = -1;
  int write = -1;
};

void CloseQuietly(int& fd) {
  if (fd >= 0) close(fd);
  fd = -1;
}

// A pipe, or for the child's input a connected pair of sockets, so that a
// write to a child that has ended fails rather than raising SIGPIPE. Both
// ends above the standard streams, so that placing them in the child never
// overwrites one with the other.
enum class Channel { Pipe, SocketPair };
bool MakePipe(Pipe& pipe, Channel channel) {
  int ends[2];
  const int made = channel == Channel::Pipe ? pipe2(ends, O_CLOEXEC)
                                             : socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends);
  if (made != 0) return false;
  for (int& end : ends) {
    if (end > STDERR_FILENO) continue;
    const int moved = fcntl(end, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
    close(end);
    end = moved;
  }
  pipe.read = ends[0];
  pipe.write = ends[1];
  if (pipe.read >= 0 && pipe.write >= 0) return true;
  CloseQuietly(pipe.read);
  CloseQuietly(pipe.write);
  return false;
}

// Runs in the child between fork and exec: async-signal-safe calls only.
[[noreturn]] void ExecChild(char* const* argv, const Pipe& input, const Pipe& check, bool throughPrompt) {
  ResetSignalsForExec();

  if (dup2(input.read, STDIN_FILENO) < 0) _exit(127);
  if (check.write != kCheckFd && dup2(check.write, kCheckFd) < 0) _exit(127);
  close_range(kCheckFd + 1, ~0U, CLOSE_RANGE_CLOEXEC);
  fcntl(kCheckFd, F_SETFD, throughPrompt ? 0 : FD_CLOEXEC);

  execv(argv[0], argv);
  const int error = errno;
  [[maybe_unused]] const ssize_t written = write(kCheckFd, &error, sizeof error);
  _exit(127);
}

// How long the prompt gets, once it has let go of the start check, to show
// whether it ran the program or ended; both follow within microseconds.
constexpr std::chrono::milliseconds kPromptSettle{1000};
constexpr std::chrono::milliseconds kPromptSettleStep{1};

// The kernel's name of the process: its program's file name, cut to 15 bytes.
std::string CommandName(pid_t pid) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/comm");
  std::string name;
  std::getline(file, name);
  return name;
}

// The start check closes a moment before the kernel renames a process that
// runs a new program, and also when the prompt ends: wait for either sign.
void AwaitPromptAnswer(pid_t pid, const std::string& promptName) {
  const auto deadline = std::chrono::steady_clock::now() + kPromptSettle;
  while (std::chrono::steady_clock::now() < deadline) {
    siginfo_t info{};
    if (waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) != 0) return;
    if (info.si_pid == pid || CommandName(pid) != promptName) return;
    std::this_thread::sleep_for(kPromptSettleStep);
  }
}

void Reap(pid_t pid) {
  while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
  }
}

}  // namespace

std::optional<Process> StartChild(const std::vector<std::string>& argv, bool throughPrompt) {
  if (argv.empty() || argv.front().empty() || argv.front().front() != '/') return std::nullopt;
  std::vector<char*> pointers;
  pointers.reserve(argv.size() + 1);
  for (const std::string& argument : argv) pointers.push_back(const_cast<char*>(argument.c_str()));
  pointers.push_back(nullptr);

  Pipe input;
  Pipe check;
  if (!MakePipe(input, Channel::SocketPair)) return std::nullopt;
  if (!MakePipe(check, Channel::Pipe)) {
    CloseQuietly(input.read);
    CloseQuietly(input.write);
    return std::nullopt;
  }

  const pid_t pid = fork();
  if (pid == 0) ExecChild(pointers.data(), input, check, throughPrompt);
  CloseQuietly(input.read);
  CloseQuietly(check.write);
  if (pid < 0) {
    CloseQuietly(input.write);
    CloseQuietly(check.read);
    return std::nullopt;
  }

  // End of file: the program runs (or, through a prompt, the prompt has
  // answered). An error number: the exec failed.
  int error = 0;
  ssize_t got;
  do {
    got = read(check.read, &error, sizeof error);
  } while (got < 0 && errno == EINTR);
  CloseQuietly(check.read);
  if (got != 0) {
    // Only a failed read leaves the child running here.
    if (got < 0) kill(pid, SIGKILL);
    Reap(pid);
    CloseQuietly(input.write);
    return std::nullopt;
  }
  if (throughPrompt) AwaitPromptAnswer(pid, std::filesystem::path(argv.front()).filename().string().substr(0, 15));
  const int pidFd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
  return Process(std::make_unique<Process::Native>(pid, pidFd, input.write));
}

}  // namespace morvane::host::platform
