/*
 * Watches, waits for and signals a child process, and finds the path of the running program.
 * Questions about the child go through Poll, which reaps it once and keeps the exit code; from
 * then on no signal is sent. Waiting sleeps on the pid file descriptor where there is one and asks
 * again in short steps where there is none.
 */
#include "host/platform/process.h"

#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <thread>

#include "host/platform/linux/native_process.h"

namespace morvane::host::platform {

namespace {

// Without a pid file descriptor the wait falls back to asking this often.
constexpr std::chrono::milliseconds kPollStep{10};

// A death by signal becomes 128 plus its number, as shells report it: SIGTERM, 15, gives 143.
int ExitCodeOf(int status) {
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return WEXITSTATUS(status);
}

}  // namespace

Process::Native::Native(pid_t pid, int pidFd, int inputFd) : pid(pid), pidFd(pidFd), inputFd(inputFd) {}

Process::Native::~Native() {
  CloseInput();
  Poll();
  if (pidFd >= 0) close(pidFd);
}

bool Process::Native::Poll() {
  // Once reaped, the pid may belong to another child, so it must not be waited for again.
  if (exitCode) return true;
  int status = 0;
  pid_t reaped;
  do {
    reaped = waitpid(pid, &status, WNOHANG);
  } while (reaped < 0 && errno == EINTR);
  // A result of 0 means the child still runs: the exit code stays empty, but the call counts as a
  // success.
  if (reaped == pid) exitCode = ExitCodeOf(status);
  return reaped >= 0;
}

void Process::Native::Signal(int signal) {
  if (exitCode) return;
  // The pid file descriptor names this very process even if someone else
  // reaped it and the pid went to another.
  if (pidFd >= 0) {
    syscall(SYS_pidfd_send_signal, pidFd, signal, nullptr, 0);
  } else {
    kill(pid, signal);
  }
}

void Process::Native::CloseInput() {
  if (inputFd < 0) return;
  close(inputFd);
  // Makes a second call harmless, such as the destructor's after Terminate; the number may by then
  // name another open file.
  inputFd = -1;
}

Process::Process(std::unique_ptr<Native> native) : native_(std::move(native)) {}
Process::~Process() = default;
Process::Process(Process&& other) noexcept = default;
Process& Process::operator=(Process&& other) noexcept = default;

ProcessState Process::State() {
  if (!native_ || !native_->Poll()) return ProcessState::Unknown;
  return native_->exitCode ? ProcessState::Ended : ProcessState::Running;
}

ProcessState Process::WaitForExit(std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (true) {
    // The state is asked before the time is checked, so even a zero timeout notices a child that
    // has ended.
    const ProcessState state = State();
    if (state != ProcessState::Running) return state;
    // Rounded up, so 0.4 ms left waits 1 ms instead of counting as none.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left <= std::chrono::milliseconds::zero()) return state;
    if (native_->pidFd < 0) {
      std::this_thread::sleep_for(std::min(left, kPollStep));
      continue;
    }
    pollfd ready{native_->pidFd, POLLIN, 0};
    // Whatever ends the wait, the next round asks State() again, as that is what reaps the child;
    // after an interruption the time left is worked out anew.
    if (poll(&ready, 1, static_cast<int>(left.count())) < 0 && errno != EINTR) return ProcessState::Unknown;
  }
}

std::optional<int> Process::ExitCode() {
  if (State() != ProcessState::Ended) return std::nullopt;
  return native_->exitCode;
}

void Process::Terminate() {
  if (!native_) return;
  native_->CloseInput();
  // Refused for a child running as root; the closed input reaches it anyway.
  native_->Signal(SIGTERM);
}

void Process::Kill() {
  if (native_) native_->Signal(SIGKILL);
}

std::optional<std::filesystem::path> ExecutablePath() {
  std::error_code error;
  std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error || path.empty()) return std::nullopt;
  return path;
}

std::filesystem::path ExecutableFileName(std::string_view stem) { return std::filesystem::path(stem); }

}  // namespace morvane::host::platform
