/*
 * Runs real shells through the process class to check states, exit codes, termination and moves.
 * StartShell starts a script without a prompt program, and the scripts either end by themselves,
 * ignore SIGTERM or wait for their input to close. Tests whose script sets a trap wait for its
 * marker file before they signal.
 */
#include "host/platform/process.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "host/platform/linux/prompt_elevation.h"
#include "host/platform/testing/scratch_folder.h"
#include "host/platform/testing/test_patience.h"

namespace morvane::host::platform {
namespace {

using namespace std::chrono_literals;

// Generous bounds: they only keep a broken test from hanging.
using testing::kPatience;

Process StartShell(const std::string& script, const std::vector<std::string>& arguments = {}) {
  PromptElevation direct(std::nullopt);
  // The shell takes "sh" as `$0`, so the caller's first argument arrives as `$1`.
  std::vector<std::string> all{"-c", script, "sh"};
  all.insert(all.end(), arguments.begin(), arguments.end());
  ElevatedStart start = direct.Start("/bin/sh", all);
  if (start.outcome != ElevatedStartOutcome::Started || !start.process) throw std::runtime_error("no shell");
  return std::move(*start.process);
}

// The scripts below write the marker once their traps are set, so the test
// never signals a shell that is still starting.
void AwaitMarker(const std::filesystem::path& marker) {
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  while (!std::filesystem::exists(marker) && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(5ms);
  ASSERT_TRUE(std::filesystem::exists(marker));
}

TEST(ProcessTest, ReportsTheExitCodeOnceEnded) {
  Process process = StartShell("exit 3");
  EXPECT_EQ(process.WaitForExit(kPatience), ProcessState::Ended);
  EXPECT_EQ(process.ExitCode(), 3);
  EXPECT_EQ(process.State(), ProcessState::Ended);
}

TEST(ProcessTest, RunsUntilTerminated) {
  // With `exec`, sleep takes the shell's place and pid, so the signal reaches sleep itself and the
  // exit code tells of it: 128 + 15 = 143.
  Process process = StartShell("exec sleep 60");
  EXPECT_EQ(process.State(), ProcessState::Running);
  EXPECT_EQ(process.ExitCode(), std::nullopt);
  process.Terminate();
  EXPECT_EQ(process.WaitForExit(kPatience), ProcessState::Ended);
  EXPECT_EQ(process.ExitCode(), 128 + SIGTERM);
}

TEST(ProcessTest, TerminateEndsTheInputOfAProcessThatIgnoresTheSignal) {
  testing::ScratchFolder folder;
  // With SIGTERM ignored, only the closed input can end this script: `read` meets the end of the
  // input and the shell goes on to `exit 5`.
  Process process = StartShell(R"(trap "" TERM; : > "$1"; read line; exit 5)", {(folder / "ready").string()});
  AwaitMarker(folder / "ready");
  process.Terminate();
  EXPECT_EQ(process.WaitForExit(kPatience), ProcessState::Ended);
  EXPECT_EQ(process.ExitCode(), 5);
}

TEST(ProcessTest, KillEndsAProcessThatIgnoresTermination) {
  testing::ScratchFolder folder;
  // An ignored signal stays ignored across `exec`, and sleep does not read its input, so neither
  // half of Terminate can end it.
  Process process = StartShell(R"(trap "" TERM; : > "$1"; exec sleep 60)", {(folder / "ready").string()});
  AwaitMarker(folder / "ready");
  process.Terminate();
  // Running out of time is the expected result here, so the wait is kept short.
  EXPECT_EQ(process.WaitForExit(300ms), ProcessState::Running);
  process.Kill();
  EXPECT_EQ(process.WaitForExit(kPatience), ProcessState::Ended);
  EXPECT_EQ(process.ExitCode(), 128 + SIGKILL);
}

TEST(ProcessTest, TerminateAndKillAfterTheEndChangeNothing) {
  Process process = StartShell("exit 4");
  // This wait reaps the child; the calls after it find the exit code set and send nothing.
  ASSERT_EQ(process.WaitForExit(kPatience), ProcessState::Ended);
  process.Terminate();
  process.Kill();
  EXPECT_EQ(process.ExitCode(), 4);
}

TEST(ProcessTest, AMovedFromProcessAnswersUnknown) {
  Process process = StartShell("exit 0");
  Process taken = std::move(process);
  // The move leaves the source without its native part, which State() answers with Unknown instead
  // of a crash.
  EXPECT_EQ(process.State(), ProcessState::Unknown);  // NOLINT(bugprone-use-after-move)
  EXPECT_EQ(taken.WaitForExit(kPatience), ProcessState::Ended);
}

TEST(ProcessTest, KnowsThisProgram) {
  const std::optional<std::filesystem::path> path = ExecutablePath();
  ASSERT_TRUE(path.has_value());
  EXPECT_TRUE(path->is_absolute());
  // The name of the test program itself; renaming its build target means changing this too.
  EXPECT_EQ(path->filename(), "quorlin_platform_test");
}

TEST(ProcessTest, ProgramFileNamesHaveNoSuffixOnLinux) { EXPECT_EQ(ExecutableFileName("nimbrel"), "nimbrel"); }

}  // namespace
}  // namespace morvane::host::platform
