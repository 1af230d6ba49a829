/*
 * Checks starting programs directly and through a prompt, with small shell scripts in place of the
 * real prompt program. The program started is mostly a shell that writes its arguments to a file,
 * so the file shows both whether it ran and what it was given. The parameterised test covers one
 * script for each answer a user can give.
 */
#include "host/platform/linux/prompt_elevation.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <ostream>
#include <sstream>

#include "host/platform/testing/file_facts.h"
#include "host/platform/testing/scratch_folder.h"
#include "host/platform/testing/test_patience.h"

namespace morvane::host::platform {
namespace {

using namespace std::chrono_literals;

using testing::kPatience;

// Writes each argument on a line of its own into the file named first.
const std::vector<std::string> kRecordArguments = {"-c", R"(out=$1; shift; printf '%s\n' "$@" > "$out")", "sh"};

// The output path becomes `$1`, which the script stores and shifts away, so only `arguments` end
// up in the file.
std::vector<std::string> RecordInto(const std::filesystem::path& out, std::vector<std::string> arguments) {
  std::vector<std::string> all = kRecordArguments;
  all.push_back(out.string());
  all.insert(all.end(), arguments.begin(), arguments.end());
  return all;
}

// A stand-in for pkexec: what the user answers is its script. Like pkexec it
// keeps only the standard streams open for the program it runs.
std::filesystem::path WritePrompt(const testing::ScratchFolder& folder, const std::string& body) {
  const std::filesystem::path path = folder / "pkexec";
  // The stream is a temporary and closes at the end of this statement; a script still open for
  // writing could not be run.
  std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
  chmod(path.c_str(), 0700);
  return path;
}

// `exec` gives the prompt's pid to the program, so the exit code seen later is the program's own,
// and `3>&-` closes descriptor 3 for it.
constexpr const char* kApprove = R"(exec "$@" 3>&-)";

TEST(PromptElevationTest, StartsDirectlyWithTheArgumentsAsTheyAre) {
  testing::ScratchFolder folder;
  // Each of these would be split, run or lost if a shell ever read the command line; the empty one
  // is the easiest to lose.
  const std::vector<std::string> tricky = {"two words", "$(touch pwned)", "'quoted'", "semi;colon", ""};
  PromptElevation direct(std::nullopt);
  ElevatedStart start = direct.Start("/bin/sh", RecordInto(folder / "out", tricky));
  ASSERT_EQ(start.outcome, ElevatedStartOutcome::Started);
  ASSERT_TRUE(start.process.has_value());
  EXPECT_EQ(start.process->WaitForExit(kPatience), ProcessState::Ended);
  // The second newline at the end is the empty argument's own line.
  EXPECT_EQ(testing::ReadText(folder / "out"), "two words\n$(touch pwned)\n'quoted'\nsemi;colon\n\n");
  // Would exist if the command substitution had been carried out.
  EXPECT_FALSE(std::filesystem::exists("pwned"));
}

TEST(PromptElevationTest, AProgramThatCannotRunFailsToStart) {
  testing::ScratchFolder folder;
  std::ofstream(folder / "not-executable") << "#!/bin/sh\n";
  PromptElevation direct(std::nullopt);
  // The last one, "sh", could be found through PATH but is refused because it is not absolute.
  for (const std::filesystem::path& program : {folder / "missing", folder / "not-executable", std::filesystem::path("sh")}) {
    SCOPED_TRACE(program.string());
    ElevatedStart start = direct.Start(program, {});
    EXPECT_EQ(start.outcome, ElevatedStartOutcome::Failed);
    EXPECT_FALSE(start.process.has_value());
  }
}

struct PromptCase {
  const char* name;
  const char* script;
  ElevatedStartOutcome outcome;
  // Whether the program gets to run; both the returned process and the output file must agree with
  // it.
  bool programRuns;
  // Lets a failed case show its name instead of its raw bytes.
  friend void PrintTo(const PromptCase& value, std::ostream* out) { *out << value.name; }
};

class PromptAnswerTest : public ::testing::TestWithParam<PromptCase> {};

TEST_P(PromptAnswerTest, TheAnswerDecidesTheOutcome) {
  testing::ScratchFolder folder;
  PromptElevation elevation(WritePrompt(folder, GetParam().script));
  ElevatedStart start = elevation.Start("/bin/sh", RecordInto(folder / "out", {"ran"}));
  EXPECT_EQ(start.outcome, GetParam().outcome);
  EXPECT_EQ(start.process.has_value(), GetParam().programRuns);
  if (start.process) {
    EXPECT_EQ(start.process->WaitForExit(kPatience), ProcessState::Ended);
    EXPECT_EQ(start.process->ExitCode(), 0);
  }
  // Checked after the wait above, so an approved program has had time to write its file; after a
  // refusal it must not be there.
  EXPECT_EQ(std::filesystem::exists(folder / "out"), GetParam().programRuns);
}

INSTANTIATE_TEST_SUITE_P(Answers, PromptAnswerTest,
                         ::testing::Values(PromptCase{"Approved", kApprove, ElevatedStartOutcome::Started, true},
                                           PromptCase{"Dismissed", "exit 126", ElevatedStartOutcome::Declined, false},
                                           PromptCase{"Refused", "exit 127", ElevatedStartOutcome::Failed, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PromptElevationTest, ReturnsOnceTheApprovedProgramRuns) {
  testing::ScratchFolder folder;
  PromptElevation elevation(WritePrompt(folder, kApprove));
  // This program runs until its input closes, so Start can return only if it does not wait for the
  // program to end.
  ElevatedStart start = elevation.Start("/bin/sh", {"-c", "read line; exit 7"});
  ASSERT_EQ(start.outcome, ElevatedStartOutcome::Started);
  ASSERT_TRUE(start.process.has_value());
  EXPECT_EQ(start.process->State(), ProcessState::Running);
  start.process->Terminate();
  // The exit code is left unchecked: the signal and the closed input both end this shell, and
  // either may come first.
  EXPECT_EQ(start.process->WaitForExit(kPatience), ProcessState::Ended);
}

TEST(PromptElevationTest, AMissingPromptFailsToStart) {
  testing::ScratchFolder folder;
  // Nothing wrote a script to this path, so the prompt itself cannot be started, although
  // /bin/true could.
  PromptElevation elevation(folder / "pkexec");
  EXPECT_EQ(elevation.Start("/bin/true", {}).outcome, ElevatedStartOutcome::Failed);
}

}  // namespace
}  // namespace morvane::host::platform
