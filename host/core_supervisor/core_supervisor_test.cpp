/*
 * Runs the real supervisor program against a shell script that stands in for the core, and judges
 * it by exit codes and by the files the script leaves behind. The fixture puts both into a scratch
 * folder, SupervisorChild starts the supervisor with a pipe as its input, and the test sends a
 * framed configuration through that pipe. The script writes its pid last, so a test that has
 * waited for the pid can read the other records. From there a test closes the input, sends a
 * signal or lets the core end, and checks what remains.
 */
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

#include "host/core_supervisor/configuration_frame.h"
#include "host/core_supervisor/supervisor_names.h"
#include "host/platform/testing/scratch_folder.h"
#include "host/platform/testing/wait_for_file.h"

extern char** environ;

namespace morvane::host {
namespace {

using namespace std::chrono_literals;

// Only keeps a broken test from hanging.
constexpr auto kPatience = 60s;

// A file that cannot be opened reads as an empty string, so a missing record shows up as a failed
// comparison.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// Waits for a process that need not be ours to be gone.
bool WaitUntilGone(pid_t pid) {
  // waitpid serves only the caller's own children, while a process descriptor works for any
  // process and becomes readable when that process ends. ESRCH means it was gone before the
  // descriptor could be opened.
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
// holds, which the configuration comes through.
class SupervisorChild {
 public:
  // On failure pid_ stays or becomes -1, which started() reports; tests assert that before they go
  // on.
  SupervisorChild(const std::filesystem::path& program, const std::vector<std::string>& arguments) {
    int ends[2];
    // Close-on-exec keeps the write end out of the supervisor. If it inherited that end,
    // CloseInput would never give it an end of input. The copy made on standard input below does
    // not carry the flag.
    if (pipe2(ends, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[0], STDIN_FILENO);
    std::vector<std::string> argv{program.string()};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<char*> pointers;
    // The pointers refer into argv's strings, so argv must not change or go away before
    // posix_spawn returns.
    for (std::string& argument : argv) pointers.push_back(argument.data());
    pointers.push_back(nullptr);
    if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, pointers.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    // The supervisor has its own copy of the read end, and the test must not remain a second
    // reader.
    close(ends[0]);
    input_ = ends[1];
  }
  // A test that fails halfway must not leave a supervisor running or unreaped. Once exitCode_ is
  // set the pid may belong to another process, so it is no longer signalled.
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
  pid_t pid() const { return pid_; }
  // One write must take all the bytes; a partial write counts as failure.
  bool Send(const std::string& bytes) {
    return input_ >= 0 && write(input_, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
  }
  void CloseInput() {
    if (input_ >= 0) close(input_);
    input_ = -1;
  }
  // Needs a started child: kill takes a pid of -1 to mean every process the caller may signal.
  void Signal(int signal) { kill(pid_, signal); }
  // The exit code (128 + signal when a signal ended it).
  std::optional<int> WaitForExit() {
    // A process can be reaped only once, so later calls return the stored code.
    if (exitCode_ || pid_ <= 0) return exitCode_;
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    // Polls without blocking, so that a supervisor that never ends gives an empty result after
    // kPatience instead of a hang.
    while (std::chrono::steady_clock::now() < deadline) {
      int status = 0;
      const pid_t reaped = waitpid(pid_, &status, WNOHANG);
      if (reaped == pid_) {
        // The same form a shell uses: a death by SIGTERM, signal 15, becomes 143.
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
    // Copied because no argument names the core: the supervisor has to find it under kCoreFileName
    // in its own folder.
    std::filesystem::copy_file(MORVANE_CORE_SUPERVISOR_PATH, supervisor);
    chmod(supervisor.c_str(), 0700);
  }
  void SetUp() override {
    if (geteuid() != 0) GTEST_SKIP() << "needs root: the supervisor writes the core's configuration where only root can";
  }

  // The core: a shell script that records its arguments, its input, the
  // file it was given and its pid, then does `rest`.
  void WriteCore(const std::string& rest) {
    // The third argument is the configuration's path, after "run" and "-c". Streaming a path puts
    // it in double quotes, which the shell takes as quoting. The stream is a temporary and closes
    // at the end of this statement, so the script is complete before it can be run.
    std::ofstream(core) << "#!/bin/sh\nprintf '%s\\n' \"$@\" > " << (scratch / "arguments") << "\nreadlink /proc/$$/fd/0 > "
                        << (scratch / "input") << "\ncat \"$3\" > " << (scratch / "configuration") << "\n"
                        << rest << "\n";
    chmod(core.c_str(), 0700);
  }
  std::string RecordPidThen(const std::string& command) const {
    // Written under another name and then renamed, so a test that sees the file never reads half a
    // pid. An exec in `command` keeps the pid, so the recorded number is also that of the sleep.
    const std::string pid = (scratch / "pid").string();
    return "echo $$ > '" + pid + ".new' && mv '" + pid + ".new' '" + pid + "'\n" + command;
  }

  std::optional<pid_t> CorePid() {
    if (!testing::WaitForFile(scratch / "pid")) return std::nullopt;
    return static_cast<pid_t>(std::stoi(ReadFile(scratch / "pid")));
  }

  // Started, and given `configuration` the way the host gives it.
  std::unique_ptr<SupervisorChild> Start(const std::string& configuration = kConfiguration,
                                         const std::string& stopWaitMs = "60000") {
    // `stopWaitMs` is how long the core gets to obey a stop request before it is killed. The
    // default is as long as kPatience, so a test that expects the kill has to pass a short one.
    auto child = StartWithout(stopWaitMs);
    EXPECT_TRUE(child->Send(supervisor::FramedConfiguration(configuration)));
    return child;
  }
  // Started, with nothing on its input yet.
  std::unique_ptr<SupervisorChild> StartWithout(const std::string& stopWaitMs = "60000") {
    return std::make_unique<SupervisorChild>(supervisor, std::vector<std::string>{stopWaitMs, "60000"});
  }
  // Where the supervisor `child` writes the core's configuration.
  static std::filesystem::path ConfigFileOf(const SupervisorChild& child) {
    return std::filesystem::path(supervisor::kConfigFolder) / supervisor::ConfigFileName(child.pid());
  }

  // Already in the form the supervisor writes out, so it reaches the core byte for byte.
  static inline const std::string kConfiguration = R"({"outbounds":[{"tag":"proxy","type":"vless"}]})";

  // Must stay the first member: the two paths below are built from it, and members are initialised
  // in the order of declaration.
  testing::ScratchFolder scratch;
  std::filesystem::path supervisor = scratch / supervisor::kSupervisorFileName;
  std::filesystem::path core = scratch / supervisor::kCoreFileName;
};

struct StopRequest {
  const char* name;
  // -1: the supervisor's input is closed.
  int signal;
  // Lets the test framework print the case's name instead of its raw bytes.
  friend void PrintTo(const StopRequest& value, std::ostream* out) { *out << value.name; }
};

class StopRequestTest : public CoreSupervisorTest, public ::testing::WithParamInterface<StopRequest> {};

TEST_P(StopRequestTest, EndsTheCoreAndEndsWithItsCode) {
  WriteCore(RecordPidThen("exec sleep 600"));
  const auto child = Start();
  ASSERT_TRUE(child->started());
  const std::optional<pid_t> pid = CorePid();
  ASSERT_TRUE(pid.has_value());
  EXPECT_EQ(ReadFile(scratch / "arguments"), "run\n-c\n" + ConfigFileOf(*child).string() + "\n");
  // Only the supervisor's input tells it to stop; the core's is its own.
  EXPECT_EQ(ReadFile(scratch / "input"), "/dev/null\n");

  if (GetParam().signal < 0) {
    child->CloseInput();
  } else {
    child->Signal(GetParam().signal);
  }
  // Whichever request came, the core itself is asked with SIGTERM, so all five cases end with 143.
  EXPECT_EQ(child->WaitForExit(), 128 + SIGTERM);
  // Signal 0 only asks whether the pid exists. It would still succeed for a dead but unreaped
  // core, so this also shows that the supervisor reaped it before ending.
  EXPECT_EQ(kill(*pid, 0), -1);
  EXPECT_EQ(errno, ESRCH);
}

INSTANTIATE_TEST_SUITE_P(Requests, StopRequestTest,
                         ::testing::Values(StopRequest{"InputClosed", -1}, StopRequest{"Terminated", SIGTERM},
                                           StopRequest{"Interrupted", SIGINT}, StopRequest{"HungUp", SIGHUP},
                                           StopRequest{"Quit", SIGQUIT}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CoreSupervisorTest, ACoreThatIgnoresTheRequestIsEndedWithoutAsking) {
  // Ignored signals stay ignored across exec, so the sleep disregards them just as the shell did.
  // Only SIGKILL can end it, which gives 137.
  WriteCore("trap '' TERM INT HUP\n" + RecordPidThen("exec sleep 600"));
  const auto child = Start(kConfiguration, "50");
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
  // SIGKILL leaves the supervisor no chance to stop the core, and this core ignores SIGTERM, so
  // its end must not depend on the supervisor still acting.
  child->Signal(SIGKILL);
  EXPECT_EQ(child->WaitForExit(), 128 + SIGKILL);
  // The core is not the test's child and may end slightly after the supervisor, hence a wait
  // instead of a single look.
  EXPECT_TRUE(WaitUntilGone(*pid));
}

TEST_F(CoreSupervisorTest, ACoreThatCannotRunEndsItAsNotStarted) {
  const auto missing = Start();
  ASSERT_TRUE(missing->started());
  EXPECT_EQ(missing->WaitForExit(), supervisor::kCoreNotStarted);

  // The new file has no execute permission, so this covers a core that exists but cannot be
  // executed, next to the missing one above.
  std::ofstream(core) << "not a program";
  const auto unrunnable = Start();
  ASSERT_TRUE(unrunnable->started());
  EXPECT_EQ(unrunnable->WaitForExit(), supervisor::kCoreNotStarted);
}

TEST_F(CoreSupervisorTest, WaitsThatAreNoNumbersStartNothing) {
  WriteCore(RecordPidThen("exec sleep 600"));
  // Exactly two plain numbers are accepted. The last case begins with a valid pair and is refused
  // for what follows it, so a caller cannot pass arguments on to the core.
  for (const std::vector<std::string>& arguments :
       std::vector<std::vector<std::string>>{{}, {"3000"}, {"soon", "1000"}, {"3000", "-1"}, {"3000", "1000ms"},
                                             {"3000", "1000", "run", "-c", "/home/user/config.json"}}) {
    SupervisorChild child(supervisor, arguments);
    ASSERT_TRUE(child.started());
    child.Send(supervisor::FramedConfiguration(kConfiguration));
    EXPECT_EQ(child.WaitForExit(), supervisor::kCoreNotStarted);
  }
  // Checked once after the loop: the file would remain if the core had run in any of the rounds.
  EXPECT_FALSE(std::filesystem::exists(scratch / "pid"));
}

// Gives type and permission bits together, or 0 with `owner` untouched when there is nothing at
// the path. lstat does not follow a symbolic link, so a link shows as one and fails the
// comparison.
mode_t ModeOf(const std::filesystem::path& path, uid_t& owner) {
  struct stat info {};
  if (lstat(path.c_str(), &info) != 0) return 0;
  owner = info.st_uid;
  return info.st_mode;
}

TEST_F(CoreSupervisorTest, RunsTheCoreOnTheFilteredConfigurationInAFileOnlyRootReachesUntilTheCoreEnds) {
  // Holds settings that must not reach the core: a log file path, a control interface and a
  // listening inbound. The log level and the outbound are kept, inbounds becomes an empty list,
  // and the keys come out in alphabetical order.
  const std::string configuration =
      R"({"log":{"level":"warn","output":"/root/.profile"},"experimental":{"clash_api":{"external_controller":"0.0.0.0:9090"}},)"
      R"("inbounds":[{"type":"mixed","listen":"0.0.0.0","listen_port":1080}],"outbounds":[{"tag":"proxy","type":"vless"}]})";
  WriteCore(RecordPidThen("exec sleep 600"));
  const auto child = Start(configuration);
  ASSERT_TRUE(child->started());
  // The configuration's copy is complete only once the pid is there.
  ASSERT_TRUE(CorePid().has_value());
  EXPECT_EQ(ReadFile(scratch / "configuration"),
            R"({"inbounds":[],"log":{"level":"warn"},"outbounds":[{"tag":"proxy","type":"vless"}]})");
  // Starts as a value other than root's, so a failed lookup cannot pass for ownership by root.
  uid_t owner = 1;
  EXPECT_EQ(ModeOf(ConfigFileOf(*child), owner), S_IFREG | 0600);
  EXPECT_EQ(owner, 0u);
  owner = 1;
  EXPECT_EQ(ModeOf(supervisor::kConfigFolder, owner), S_IFDIR | 0700);
  EXPECT_EQ(owner, 0u);

  child->CloseInput();
  EXPECT_EQ(child->WaitForExit(), 128 + SIGTERM);
  EXPECT_FALSE(std::filesystem::exists(ConfigFileOf(*child)));
}

TEST_F(CoreSupervisorTest, ACoreThatEndsByItselfTakesItsFileAlong) {
  WriteCore("exit 4");
  const auto child = Start();
  ASSERT_TRUE(child->started());
  // No stop request is involved here, so the removal checked below must also happen when the core
  // ends first.
  EXPECT_EQ(child->WaitForExit(), 4);
  EXPECT_EQ(ReadFile(scratch / "configuration"), kConfiguration);
  EXPECT_FALSE(std::filesystem::exists(ConfigFileOf(*child)));
}

// Waits until the process `pid` holds `signal` back, as the supervisor does
// once it watches for it.
bool WaitUntilItWatches(pid_t pid, int signal) {
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  while (std::chrono::steady_clock::now() < deadline) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
      if (line.rfind("SigBlk:", 0) != 0) continue;
      // The mask is hexadecimal and signal n is bit n - 1: SIGTERM, 15, is bit 14, or 0x4000. The
      // substring starts after the seven characters of "SigBlk:", and stoull skips the blank space
      // before the number.
      const unsigned long long blocked = std::stoull(line.substr(7), nullptr, 16);
      if ((blocked >> (signal - 1)) & 1U) return true;
    }
    usleep(2000);
  }
  return false;
}

// An input that must end the supervisor before it starts a core, either because the pipe closes or
// because a signal comes.
struct BrokenInput {
  const char* name;
  // What comes on the input before it ends; with `signal`, before that signal.
  std::string input;
  // 0 means that the input is closed instead.
  int signal = 0;
  friend void PrintTo(const BrokenInput& value, std::ostream* out) { *out << value.name; }
};

class BrokenInputTest : public CoreSupervisorTest, public ::testing::WithParamInterface<BrokenInput> {};

TEST_P(BrokenInputTest, StartsNoCore) {
  WriteCore(RecordPidThen("exec sleep 600"));
  const auto child = StartWithout();
  ASSERT_TRUE(child->started());
  ASSERT_TRUE(child->Send(GetParam().input));
  if (GetParam().signal != 0) {
    // Sent any earlier, SIGTERM would still have its default effect and end the supervisor with
    // 143 instead of kCoreNotStarted.
    ASSERT_TRUE(WaitUntilItWatches(child->pid(), GetParam().signal));
    child->Signal(GetParam().signal);
  } else {
    child->CloseInput();
  }
  EXPECT_EQ(child->WaitForExit(), supervisor::kCoreNotStarted);
  EXPECT_FALSE(std::filesystem::exists(scratch / "pid"));
  // The pid was reaped above and serves here only to form the file's name.
  EXPECT_FALSE(std::filesystem::exists(ConfigFileOf(*child)));
}

// The first five cases break the frame: the limit is exceeded by one byte, and the unfinished body
// has 16 of its announced 30 bytes. The next two are whole frames whose content is refused. The
// last leaves the input open, so only the signal can end the wait.
INSTANTIATE_TEST_SUITE_P(
    Inputs, BrokenInputTest,
    ::testing::Values(BrokenInput{"Nothing", ""}, BrokenInput{"NoLength", "{}\n"}, BrokenInput{"EmptyLength", "\n{}"},
                      BrokenInput{"LengthBeyondTheLimit", std::to_string(supervisor::kMaxConfigurationBytes + 1) + "\n"},
                      BrokenInput{"EndsWithinTheConfiguration", "30\n{\"outbounds\":[]}"},
                      BrokenInput{"NoJsonObject", supervisor::FramedConfiguration("[]")},
                      BrokenInput{"NoJson", supervisor::FramedConfiguration("run -c /home/user/config.json")},
                      BrokenInput{"AskedToStopFirst", "30\n{", SIGTERM}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace morvane::host
