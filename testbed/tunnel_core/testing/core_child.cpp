/*
 * Starts the core as a child process and lets a test follow its output, signal it and collect its
 * exit code. The constructor makes two pipes and spawns the program; if that fails, pid_ stays or
 * becomes -1 and started() is false. WaitForOutput gathers text in seen_, and WaitForExit reaps
 * the child and keeps its code in exitCode_, which Signal and the destructor consult before using
 * the pid.
 */
#include "testbed/tunnel_core/testing/core_child.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <thread>
#include <vector>

extern char** environ;

namespace nimbrel::testing {

namespace {

using Clock = std::chrono::steady_clock;

// Rounds up, so 0.4 ms left becomes 1 and poll does not spin with a zero wait; a deadline already
// past gives 0.
int RemainingMs(Clock::time_point deadline) {
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
  return static_cast<int>(std::max<std::chrono::milliseconds::rep>(0, left.count()));
}

std::vector<std::string> MergedEnvironment(const std::map<std::string, std::string>& extra) {
  std::vector<std::string> merged;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string text(*entry);
    // Dropping the inherited entry first keeps a name from appearing twice with different values.
    if (!extra.contains(text.substr(0, text.find('=')))) merged.push_back(text);
  }
  for (const auto& [name, value] : extra) merged.push_back(name + "=" + value);
  return merged;
}

}  // namespace

CoreChild::CoreChild(const std::filesystem::path& program, const std::filesystem::path& configuration,
                     const std::map<std::string, std::string>& environment) {
  int input[2];
  int output[2];
  // Close-on-exec keeps the test's pipe ends out of the child. The copies that dup2 puts on
  // descriptors 0 and 1 do not carry the flag and survive.
  if (pipe2(input, O_CLOEXEC) != 0) return;
  if (pipe2(output, O_CLOEXEC) != 0) {
    close(input[0]);
    close(input[1]);
    return;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);

  std::vector<std::string> arguments = {program.string(), "run", "-c", configuration.string()};
  std::vector<char*> argv;
  // The pointers lead into the strings of `arguments`, which must stay alive and unchanged until
  // posix_spawn returns; the same holds for `variables` below.
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  std::vector<std::string> variables = MergedEnvironment(environment);
  std::vector<char*> envp;
  for (std::string& variable : variables) envp.push_back(variable.data());
  envp.push_back(nullptr);

  if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
  posix_spawn_file_actions_destroy(&actions);
  // The child's ends must be closed here: an output write end left open in this process would keep
  // read from ever seeing the end of the output.
  close(input[0]);
  close(output[1]);
  input_ = input[1];
  output_ = output[0];
}

CoreChild::~CoreChild() {
  if (pid_ > 0 && !exitCode_) {
    kill(pid_, SIGKILL);
    WaitForExit(std::chrono::seconds(10));
  }
  CloseInput();
  if (output_ >= 0) close(output_);
}

bool CoreChild::WaitForOutput(const std::string& text, std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  // Searches all output so far, so text split between two reads, or read by an earlier call, is
  // found too.
  while (seen_.find(text) == std::string::npos) {
    pollfd readable{output_, POLLIN, 0};
    const int ready = poll(&readable, 1, RemainingMs(deadline));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return false;
    std::array<char, 512> chunk;
    const ssize_t got = read(output_, chunk.data(), chunk.size());
    if (got <= 0) return false;
    seen_.append(chunk.data(), static_cast<std::size_t>(got));
  }
  return true;
}

std::optional<int> CoreChild::WaitForExit(std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  // A child can be reaped only once, so later calls return the stored code.
  while (!exitCode_ && pid_ > 0) {
    int status = 0;
    const pid_t reaped = waitpid(pid_, &status, WNOHANG);
    if (reaped == pid_) {
      // SIGKILL gives 128 + 9 = 137, as a shell would report it.
      exitCode_ = WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
    } else if (reaped < 0 && errno != EINTR) {
      break;
    } else if (Clock::now() >= deadline) {
      break;
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  return exitCode_;
}

void CoreChild::Signal(int signal) {
  // Once the child is reaped, its pid may belong to another process, so nothing is sent any more.
  if (pid_ > 0 && !exitCode_) kill(pid_, signal);
}

void CoreChild::CloseInput() {
  if (input_ >= 0) close(input_);
  // Lets the destructor call this again without closing a descriptor number that has since been
  // reused.
  input_ = -1;
}

}  // namespace nimbrel::testing
