#include "host/core_supervisor/supervise.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/signalfd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "host/core_supervisor/configuration_input.h"
#include "host/core_supervisor/root_only_file.h"
#include "host/core_supervisor/supervisor_names.h"
#include "host/platform/linux/exec_signals.h"
#include "host/vpn_plugin/config_rewrite/core_members.h"

namespace morvane::host::supervisor {

namespace {

using Clock = std::chrono::steady_clock;

// The signals that ask us to stop, and the child's end: all of them arrive
// as readable data, so that nothing is lost between two looks.
sigset_t WatchedSignals() {
  sigset_t signals;
  sigemptyset(&signals);
  for (const int signal : {SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGCHLD}) sigaddset(&signals, signal);
  return signals;
}

// Runs in the child between fork and exec: async-signal-safe calls only.
[[noreturn]] void ExecCore(pid_t supervisor, char* const* argv, int errorFd) {
  // Should the supervisor die before it could end the core, the core goes
  // with it.
  if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != supervisor) _exit(kCoreNotStarted);
  platform::ResetSignalsForExec();
  // Our input tells us when to stop; the core's is its own.
  const int nothing = open("/dev/null", O_RDONLY);
  if (nothing < 0 || dup2(nothing, STDIN_FILENO) < 0) _exit(kCoreNotStarted);
  if (nothing != STDIN_FILENO) close(nothing);
  execv(argv[0], argv);
  const int error = errno;
  [[maybe_unused]] const ssize_t written = write(errorFd, &error, sizeof error);
  _exit(kCoreNotStarted);
}

// The core's pid once it runs; none when it could not be started.
std::optional<pid_t> StartCore(const std::filesystem::path& core, const std::vector<std::string>& arguments) {
  std::vector<std::string> argv{core.string()};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  std::vector<char*> pointers;
  for (std::string& argument : argv) pointers.push_back(argument.data());
  pointers.push_back(nullptr);

  int check[2];
  if (pipe2(check, O_CLOEXEC) != 0) return std::nullopt;
  const pid_t supervisor = getpid();
  const pid_t pid = fork();
  if (pid == 0) ExecCore(supervisor, pointers.data(), check[1]);
  close(check[1]);
  if (pid < 0) {
    close(check[0]);
    return std::nullopt;
  }
  // End of file: the core runs. An error number: its exec failed.
  int error = 0;
  ssize_t got;
  do {
    got = read(check[0], &error, sizeof error);
  } while (got < 0 && errno == EINTR);
  close(check[0]);
  if (got == 0) return pid;
  while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
  }
  return std::nullopt;
}

int NotStarted(const std::string& why) {
  std::fprintf(stderr, "%s: the core is not started: %s\n", kSupervisorFileName, why.c_str());
  return kCoreNotStarted;
}

int ExitCodeOf(int status) { return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status); }

class Supervision {
 public:
  Supervision(pid_t core, int signals) : core_(core), signals_(signals) {}

  // Until the core ends by itself or we are asked to stop.
  void WatchUntilAsked() {
    while (!exitCode_) {
      std::array<pollfd, 2> watched{{{signals_, POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}}};
      if (poll(watched.data(), watched.size(), -1) < 0) {
        if (errno == EINTR) continue;
        return;
      }
      if ((watched[0].revents & POLLIN) != 0) {
        const int signal = TakeSignal();
        if (signal != 0 && signal != SIGCHLD) return;
      }
      if (watched[1].revents != 0 && !DrainInput()) return;
      Reap();
    }
  }

  // Asks, then forces; the core's exit code, or the kill's when the core
  // outlived even that.
  int Stop(const StopWaits& waits) {
    kill(core_, SIGTERM);
    if (!WaitForCore(waits.stop)) {
      kill(core_, SIGKILL);
      WaitForCore(waits.kill);
    }
    return exitCode_.value_or(128 + SIGKILL);
  }

  std::optional<int> exitCode() const { return exitCode_; }

 private:
  int TakeSignal() {
    signalfd_siginfo info{};
    if (read(signals_, &info, sizeof info) != sizeof info) return 0;
    return static_cast<int>(info.ssi_signo);
  }

  // False once the input has ended or cannot be read.
  static bool DrainInput() {
    std::array<char, 256> ignored;
    ssize_t got;
    do {
      got = read(STDIN_FILENO, ignored.data(), ignored.size());
    } while (got < 0 && errno == EINTR);
    return got > 0;
  }

  void Reap() {
    if (exitCode_) return;
    int status = 0;
    if (waitpid(core_, &status, WNOHANG) == core_) exitCode_ = ExitCodeOf(status);
  }

  bool WaitForCore(std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    Reap();
    while (!exitCode_) {
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
      if (left <= std::chrono::milliseconds::zero()) return false;
      pollfd watched{signals_, POLLIN, 0};
      if (poll(&watched, 1, static_cast<int>(left.count())) > 0) TakeSignal();
      Reap();
    }
    return true;
  }

  const pid_t core_;
  const int signals_;
  std::optional<int> exitCode_;
};

}  // namespace

int Supervise(const std::filesystem::path& core, const std::filesystem::path& configFolder, StopWaits waits) {
  const sigset_t watched = WatchedSignals();
  if (sigprocmask(SIG_BLOCK, &watched, nullptr) != 0) return kCoreNotStarted;
  const int signals = signalfd(-1, &watched, SFD_CLOEXEC | SFD_NONBLOCK);
  if (signals < 0) return kCoreNotStarted;

  std::string error;
  const std::optional<std::string> received = ReadConfiguration(STDIN_FILENO, signals, error);
  if (!received) return NotStarted(error);
  // Whoever wrote it, the core runs it as root: only what the tunnel needs
  // passes.
  const std::optional<std::string> runnable = FilterCoreConfig(*received);
  if (!runnable) return NotStarted("the configuration is not a JSON object");
  const std::optional<RootOnlyFile> file = RootOnlyFile::Write(configFolder, ConfigFileName(getpid()), *runnable, error);
  if (!file) return NotStarted(error);

  const std::optional<pid_t> pid = StartCore(core, {"run", "-c", file->path().string()});
  if (!pid) return NotStarted("cannot run " + core.string());
  Supervision supervision(*pid, signals);
  supervision.WatchUntilAsked();
  if (const std::optional<int> code = supervision.exitCode()) return *code;
  return supervision.Stop(waits);
}

}  // namespace morvane::host::supervisor
