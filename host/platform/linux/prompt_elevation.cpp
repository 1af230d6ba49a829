/*
 * Starts a program, either directly or by putting a prompt program before it on the command line,
 * and sorts the result into started, declined or failed. An exit code is looked at only when a
 * prompt was used and the child has already ended.
 */
#include "host/platform/linux/prompt_elevation.h"

#include <unistd.h>

#include "host/platform/linux/child_start.h"

namespace morvane::host::platform {

namespace {

constexpr int kPromptDismissed = 126;
constexpr int kPromptRefused = 127;

}  // namespace

PromptElevation::PromptElevation(std::optional<std::filesystem::path> prompt) : prompt_(std::move(prompt)) {}

ElevatedStart PromptElevation::Start(const std::filesystem::path& program, const std::vector<std::string>& arguments) {
  // A relative name is refused, never looked up in PATH.
  if (!program.is_absolute()) return {};
  std::vector<std::string> argv;
  if (prompt_) argv.push_back(prompt_->string());
  argv.push_back(program.string());
  argv.insert(argv.end(), arguments.begin(), arguments.end());

  std::optional<Process> process = StartChild(argv, prompt_.has_value());
  if (!process) return {};
  if (prompt_ && process->State() == ProcessState::Ended) {
    // Either the prompt ended or the program it ran already has; only the
    // prompt's own codes tell the first apart.
    const int code = process->ExitCode().value_or(kPromptRefused);
    if (code == kPromptDismissed) return {ElevatedStartOutcome::Declined, std::nullopt};
    if (code == kPromptRefused) return {};
  }
  // Also reached when the approved program has already ended with another code, say 0: it did
  // start.
  return {ElevatedStartOutcome::Started, std::move(process)};
}

Elevation& SystemElevation() {
  // The user is checked once, on the first call, and the choice then holds for the life of the
  // process.
  static PromptElevation elevation(geteuid() == 0 ? std::nullopt : std::optional<std::filesystem::path>("/usr/bin/pkexec"));
  return elevation;
}

}  // namespace morvane::host::platform
