/*
 * Runs programs for a test from inside its network namespace and keeps count of what was asked
 * for. A start first passes the namespace check, is then counted under its program's path, and the
 * answer set for that path decides whether it is declined, fails, is held or simply runs. One
 * mutex guards the counts, the answers and the last configuration path, so a test can read them
 * while starts come from other threads.
 */
#include "host/vpn_plugin/testing/namespace_elevation.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>
#include <utility>

#include "host/core_supervisor/supervisor_names.h"
#include "host/vpn_plugin/testing/core_config_file.h"
#include "host/vpn_plugin/testing/test_network.h"

namespace morvane::host::testing {

namespace {

constexpr char kFailingProgram[] = "/usr/bin/false";

// pkexec's answer when the user dismisses its prompt.
std::filesystem::path WriteDecliningPrompt(const ScratchFolder& folder) {
  const std::filesystem::path prompt = folder / "pkexec";
  std::ofstream(prompt) << "#!/bin/sh\nexit 126\n";
  if (chmod(prompt.c_str(), S_IRWXU) != 0) throw std::runtime_error("cannot make the declining prompt");
  return prompt;
}

// The core's supervisor is started for the core beside it.
std::filesystem::path StartedFor(const std::filesystem::path& program) {
  // A supervisor at /opt/x becomes the core's file name in /opt/x; other programs keep their path.
  if (program.filename() != supervisor::kSupervisorFileName) return program;
  return program.parent_path() / supervisor::kCoreFileName;
}

}  // namespace

// folder_ is declared ahead of declining_, so it already exists when the script is written into
// it.
NamespaceElevation::NamespaceElevation(std::string testNamespace)
    : testNamespace_(std::move(testNamespace)), declining_(WriteDecliningPrompt(folder_)) {}

platform::ElevatedStart NamespaceElevation::Start(const std::filesystem::path& program,
                                                  const std::vector<std::string>& arguments) {
  if (!InTestNamespace(testNamespace_)) {
    {
      // The lock ends with this block, before the failure is reported.
      const std::lock_guard lock(mutex_);
      ++refused_;
    }
    ADD_FAILURE() << "refused to run " << program << " outside the test's network namespace";
    return {};
  }
  Answer answer = Answer::Run;
  {
    // Released before anything is started, so a slow start does not block SetAnswer() or the
    // counters.
    const std::lock_guard lock(mutex_);
    const std::filesystem::path startedFor = StartedFor(program);
    ++starts_[startedFor];
    // Looked up under the same key as the count: an answer set for the core also governs its
    // supervisor. Without an entry the program runs.
    if (const auto found = answers_.find(startedFor); found != answers_.end()) answer = found->second;
  }
  switch (answer) {
    case Answer::Decline:
      return declining_.Start(program, arguments);
    case Answer::Fail:
      return direct_.Start(kFailingProgram, arguments);
    case Answer::Hold: {
      // A held supervisor returns from here and so leaves lastCoreConfig_ as it was.
      const HeldRuns::Command held = held_.Hold(program, arguments);
      return direct_.Start(held.program, held.arguments);
    }
    case Answer::Run:
      break;
  }
  platform::ElevatedStart start = direct_.Start(program, arguments);
  // Tests the program itself, not startedFor, because the configuration is read from the
  // supervisor's process. A start without a process keeps the earlier path.
  if (program.filename() == supervisor::kSupervisorFileName && start.process) {
    const std::lock_guard lock(mutex_);
    lastCoreConfig_ = CoreConfigOf(*start.process);
  }
  return start;
}

void NamespaceElevation::SetAnswer(const std::filesystem::path& program, Answer answer) {
  const std::lock_guard lock(mutex_);
  answers_[program] = answer;
}

int NamespaceElevation::Starts(const std::filesystem::path& program) const {
  const std::lock_guard lock(mutex_);
  const auto found = starts_.find(program);
  // The key is the core's path for supervisor starts. A program not started yet gives 0, and
  // find() adds no entry for it.
  return found == starts_.end() ? 0 : found->second;
}

bool NamespaceElevation::ReleaseHeld() { return held_.ReleaseAll(); }

std::filesystem::path NamespaceElevation::LastCoreConfig() const {
  const std::lock_guard lock(mutex_);
  return lastCoreConfig_;
}

int NamespaceElevation::Refused() const {
  const std::lock_guard lock(mutex_);
  return refused_;
}

}  // namespace morvane::host::testing
