#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "host/core_supervisor/supervisor_names.h"
#include "host/platform/testing/scratch_folder.h"
#include "host/platform/testing/wait_for_file.h"

extern char** environ;

namespace morvane::host {
namespace {

using namespace std::chrono_literals;

// Only keeps a broken test from hanging.
constexpr auto kPatience = 60s;

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// Waits for a process that need not be ours to be gone.
bool WaitUntilGone(pid_t pid) {
  const int fd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
  if (fd < 0) return errno == ESRCH;
  pollfd ended{fd, POLLIN, 0};
  int ready;
  do {
    ready = poll(&ended, 1, static_cast<int>(std::chrono::milliseconds(kPatience).count()));
  } while (ready < 0 && errno == EINTR);
  close(fd);
  return ready == 1;
}

// The supervisor as its starter runs it: its standard input a pipe the test
// holds.
class SupervisorChild {
 public:
  SupervisorChild(const std::filesystem::path& program, const std::vector<std::string>& arguments) {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[0], STDIN_FILENO);
    std::vector<std::string> argv{program.string()};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<char*> pointers;
    for (std::string& argument : argv) pointers.push_back(argument.data());
    pointers.push_back(nullptr);
    if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, pointers.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(ends[0]);
    input_ = ends[1];
  }
  ~SupervisorChild() {
    CloseInput();
    if (pid_ > 0 && !exitCode_) {
      kill(pid_, SIGKILL);
      WaitForExit();
    }
  }
  SupervisorChild(const SupervisorChild&) = delete;
  SupervisorChild& operator=(const SupervisorChild&) = delete;

  bool started() const { return pid_ > 0; }
  void CloseInput() {
    if (input_ >= 0) close(input_);
    input_ = -1;
  }
  void Signal(int signal) { kill(pid_, signal); }
  // The exit code (128 + signal when a signal ended it).
  std::optional<int> WaitForExit() {
    if (exitCode_ || pid_ <= 0) return exitCode_;
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (std::chrono::steady_clock::now() < deadline) {
      int status = 0;
      const pid_t reaped = waitpid(pid_, &status, WNOHANG);
      if (reaped == pid_) {
        exitCode_ = WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
        break;
      }
      if (reaped < 0 && errno != EINTR) break;
      usleep(2000);
    }
    return exitCode_;
  }

 private:
  pid_t pid_ = -1;
  int input_ = -1;
  std::optional<int> exitCode_;
};

// A supervisor of its own in a folder where the test puts the core.
class CoreSupervisorTest : public ::testing::Test {
 protected:
  CoreSupervisorTest() {
    std::filesystem::copy_file(MORVANE_CORE_SUPERVISOR_PATH, supervisor);
    chmod(supervisor.c_str(), 0700);
  }

  // The core: a shell script that records its arguments, its input and its
  // pid, then does `rest`.
  void WriteCore(const std::string& rest) {
    std::ofstream(core) << "#!/bin/sh\nprintf '%s\\n' \"$@\" > " << (scratch / "arguments") << "\nreadlink /proc/$$/fd/0 > "
                        << (scratch / "input") << "\n" << rest << "\n";
    chmod(core.c_str(), 0700);
  }
  std::string RecordPidThen(const std::string& command) const {
    const std::string pid = (scratch / "pid").string();
    return "echo $$ > '" + pid + ".new' && mv '" + pid + ".new' '" + pid + "'\n" + command;
  }

  std::optional<pid_t> CorePid() {
    if (!testing::WaitForFile(scratch / "pid")) return std::nullopt;
    return static_cast<pid_t>(std::stoi(ReadFile(scratch / "pid")));
  }

  std::unique_ptr<SupervisorChild> Start(std::vector<std::string> arguments = {"run", "-c", "/config/path"},
                                         const std::string& stopWaitMs = "60000") {
    arguments.insert(arguments.begin(), {stopWaitMs, "60000"});
    return std::make_unique<SupervisorChild>(supervisor, arguments);
  }

  testing::ScratchFolder scratch;
  std::filesystem::path supervisor = scratch / supervisor::kSupervisorFileName;
  std::filesystem::path core = scratch / supervisor::kCoreFileName;
};

struct StopRequest {
  const char* name;
  // -1: the supervisor's input is closed.
  int signal;
  friend void PrintTo(const StopRequest& value, std::ostream* out) { *out << value.name; }
};

class StopRequestTest : public CoreSupervisorTest, public ::testing::WithParamInterface<StopRequest> {};

TEST_P(StopRequestTest, EndsTheCoreAndEndsWithItsCode) {
  WriteCore(RecordPidThen("exec sleep 600"));
  const auto child = Start();
  ASSERT_TRUE(child->started());
  const std::optional<pid_t> pid = CorePid();
  ASSERT_TRUE(pid.has_value());
  EXPECT_EQ(ReadFile(scratch / "arguments"), "run\n-c\n/config/path\n");
  // Only the supervisor's input tells it to stop; the core's is its own.
  EXPECT_EQ(ReadFile(scratch / "input"), "/dev/null\n");

  if (GetParam().signal < 0) {
    child->CloseInput();
  } else {
    child->Signal(GetParam().signal);
  }
  EXPECT_EQ(child->WaitForExit(), 128 + SIGTERM);
  EXPECT_EQ(kill(*pid, 0), -1);
  EXPECT_EQ(errno, ESRCH);
}

INSTANTIATE_TEST_SUITE_P(Requests, StopRequestTest,
                         ::testing::Values(StopRequest{"InputClosed", -1}, StopRequest{"Terminated", SIGTERM},
                                           StopRequest{"Interrupted", SIGINT}, StopRequest{"HungUp", SIGHUP},
                                           StopRequest{"Quit", SIGQUIT}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CoreSupervisorTest, ACoreThatIgnoresTheRequestIsEndedWithoutAsking) {
  WriteCore("trap '' TERM INT HUP\n" + RecordPidThen("exec sleep 600"));
  const auto child = Start({}, "50");
  ASSERT_TRUE(child->started());
  const std::optional<pid_t> pid = CorePid();
  ASSERT_TRUE(pid.has_value());
  child->CloseInput();
  EXPECT_EQ(child->WaitForExit(), 128 + SIGKILL);
  EXPECT_EQ(kill(*pid, 0), -1);
}

TEST_F(CoreSupervisorTest, ACoreThatEndsByItselfGivesItsCode) {
  WriteCore("exit 3");
  const auto child = Start();
  ASSERT_TRUE(child->started());
  EXPECT_EQ(child->WaitForExit(), 3);
}

TEST_F(CoreSupervisorTest, TheCoreDiesWithTheSupervisor) {
  WriteCore(RecordPidThen("trap '' TERM\nexec sleep 600"));
  const auto child = Start();
  ASSERT_TRUE(child->started());
  const std::optional<pid_t> pid = CorePid();
  ASSERT_TRUE(pid.has_value());
  child->Signal(SIGKILL);
  EXPECT_EQ(child->WaitForExit(), 128 + SIGKILL);
  EXPECT_TRUE(WaitUntilGone(*pid));
}

TEST_F(CoreSupervisorTest, ACoreThatCannotRunEndsItAsNotStarted) {
  const auto missing = Start();
  ASSERT_TRUE(missing->started());
  EXPECT_EQ(missing->WaitForExit(), supervisor::kCoreNotStarted);

  std::ofstream(core) << "not a program";
  const auto unrunnable = Start();
  ASSERT_TRUE(unrunnable->started());
  EXPECT_EQ(unrunnable->WaitForExit(), supervisor::kCoreNotStarted);
}

TEST_F(CoreSupervisorTest, WaitsThatAreNoNumbersStartNothing) {
  WriteCore(RecordPidThen("exec sleep 600"));
  for (const std::vector<std::string>& arguments :
       std::vector<std::vector<std::string>>{{}, {"3000"}, {"soon", "1000"}, {"3000", "-1"}, {"3000", "1000ms"}}) {
    SupervisorChild child(supervisor, arguments);
    ASSERT_TRUE(child.started());
    EXPECT_EQ(child.WaitForExit(), supervisor::kCoreNotStarted);
  }
  EXPECT_FALSE(std::filesystem::exists(scratch / "pid"));
}

}  // namespace
}  // namespace morvane::host
