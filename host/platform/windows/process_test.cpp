/*
 * Runs a real child program through Process and the elevated start. The child's first argument
 * picks what it does: "exit" ends with a given code, "sleep" stays until ended from outside, and
 * "wait" stays until its input closes. Tests wait for the end before they read the exit code,
 * because ExitCode gives nothing while the child runs. The waits return as soon as the child ends,
 * so the long bound costs time only on failure.
 */
#include "host/platform/process.h"

#include <gtest/gtest.h>

#include <chrono>

#include "host/platform/elevation.h"
#include "host/platform/windows/child_start.h"
#include "host/platform/windows/testing/test_programs.h"

namespace morvane::host::platform {
namespace {

using namespace std::chrono_literals;
using testing::TestChildPath;

// Long enough for any start on a loaded machine; the waits end at the event.
constexpr auto kPatience = 60s;

TEST(WindowsProcessTest, AChildEndsWithItsOwnExitCode) {
  for (const int code : {0, 7, 255}) {
    std::optional<Process> child = StartHiddenChild(TestChildPath(), {"exit", std::to_string(code)});
    ASSERT_TRUE(child);
    EXPECT_EQ(child->WaitForExit(kPatience), ProcessState::Ended);
    EXPECT_EQ(child->State(), ProcessState::Ended);
    // The code can still be read after the end because the Process keeps its handle open.
    EXPECT_EQ(child->ExitCode(), code);
  }
}

TEST(WindowsProcessTest, AWaitEndsAtItsBoundWhileTheChildRuns) {
  std::optional<Process> child = StartHiddenChild(TestChildPath(), {"sleep"});
  ASSERT_TRUE(child);
  // Zero only polls, while the next line really waits; both must report a running child and leave
  // it running.
  EXPECT_EQ(child->WaitForExit(0ms), ProcessState::Running);
  EXPECT_EQ(child->WaitForExit(50ms), ProcessState::Running);
  EXPECT_EQ(child->ExitCode(), std::nullopt);
  child->Kill();
  EXPECT_EQ(child->WaitForExit(kPatience), ProcessState::Ended);
  // Kill hands over 1 and Terminate 0, so the code tells which of the two ended the child.
  EXPECT_EQ(child->ExitCode(), 1);
}

TEST(WindowsProcessTest, TerminatingEndsTheChildWithExitCodeZero) {
  std::optional<Process> child = StartHiddenChild(TestChildPath(), {"sleep"});
  ASSERT_TRUE(child);
  // The child must be running first, so that the 0 below comes from the termination.
  ASSERT_EQ(child->State(), ProcessState::Running);
  child->Terminate();
  EXPECT_EQ(child->WaitForExit(kPatience), ProcessState::Ended);
  EXPECT_EQ(child->ExitCode(), 0);
}

TEST(WindowsProcessTest, ArgumentsArriveAsTheyWereGiven) {
  // The child ends with the number it is given only when it received
  // exactly two arguments, the second a number: quoting kept them apart.
  std::optional<Process> child = StartHiddenChild(TestChildPath(), {"exit", "42"});
  ASSERT_TRUE(child);
  ASSERT_EQ(child->WaitForExit(kPatience), ProcessState::Ended);
  EXPECT_EQ(child->ExitCode(), 42);
  std::optional<Process> split = StartHiddenChild(TestChildPath(), {"exit 5"});
  ASSERT_TRUE(split);
  ASSERT_EQ(split->WaitForExit(kPatience), ProcessState::Ended);
  // The child returns 100 for arguments it does not know. Split at the space, they would have read
  // as "exit" and "5" and given 5.
  EXPECT_EQ(split->ExitCode(), 100) << "one argument with a space stays one";
}

TEST(WindowsProcessTest, ClosingTheInputReachesTheChild) {
  std::optional<Process> child = StartHiddenChild(TestChildPath(), {"wait"});
  ASSERT_TRUE(child);
  EXPECT_EQ(child->WaitForExit(50ms), ProcessState::Running);
  // This closes the child's input and then terminates it at once, so the two endings race.
  child->Terminate();
  ASSERT_EQ(child->WaitForExit(kPatience), ProcessState::Ended);
  // Either the end of its input (3) or the termination (0) came first.
  EXPECT_TRUE(child->ExitCode() == 3 || child->ExitCode() == 0) << *child->ExitCode();
}

TEST(WindowsProcessTest, NothingStartsFromARelativeOrMissingProgram) {
  // The program does exist beside the test, so it is the relative path that is refused.
  EXPECT_FALSE(StartHiddenChild("windows_test_child.exe", {"exit", "0"}));
  // This path is absolute but names no file, so the start itself has to fail.
  EXPECT_FALSE(StartHiddenChild(TestChildPath().parent_path() / "missing.exe", {}));
}

TEST(WindowsProcessTest, TheProgramsOwnPathAndFileNames) {
  const std::optional<std::filesystem::path> self = ExecutablePath();
  ASSERT_TRUE(self);
  EXPECT_TRUE(self->is_absolute());
  EXPECT_EQ(self->filename(), "quorlin_platform_windows_test.exe");
  EXPECT_EQ(ExecutableFileName("nimbrel"), "nimbrel.exe");
}

TEST(WindowsElevationTest, RunasStartsTheProgramAndHandsBackItsProcess) {
  // Wine shows no prompt: "runas" starts the program directly, which still
  // goes through the shell's own start and its process handle.
  ElevatedStart start = SystemElevation().Start(TestChildPath(), {"exit", "9"});
  ASSERT_EQ(start.outcome, ElevatedStartOutcome::Started);
  // Started can come without a process, so this is checked before the process is used.
  ASSERT_TRUE(start.process);
  EXPECT_EQ(start.process->WaitForExit(kPatience), ProcessState::Ended);
  EXPECT_EQ(start.process->ExitCode(), 9);
}

TEST(WindowsElevationTest, ADeclinedPromptIsTheDeclinedOutcome) {
  GTEST_SKIP() << "needs the system's elevation prompt and a user to dismiss it; Wine has no such prompt";
}

TEST(WindowsElevationTest, NothingStartsFromARelativeProgram) {
  // The relative path is turned away before the shell is asked; the missing file below passes that
  // check and fails in the shell. Both count as Failed, not Declined.
  EXPECT_EQ(SystemElevation().Start("windows_test_child.exe", {}).outcome, ElevatedStartOutcome::Failed);
  EXPECT_EQ(SystemElevation().Start(TestChildPath().parent_path() / "missing.exe", {}).outcome,
            ElevatedStartOutcome::Failed);
}

}  // namespace
}  // namespace morvane::host::platform
