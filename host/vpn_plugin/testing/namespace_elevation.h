#pragma once

#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "host/platform/elevation.h"
#include "host/platform/linux/prompt_elevation.h"
#include "host/platform/testing/scratch_folder.h"
#include "host/vpn_plugin/testing/held_runs.h"

namespace morvane::host::testing {

// Starts programs as root, but only from inside the test's namespace: a
// start from anywhere else fails the test, is counted and starts nothing, so
// no core and no firewall rule ever reaches the machine's own network. Per
// program, a test can have the user dismiss the prompt or the run fail.
class NamespaceElevation final : public platform::Elevation {
 public:
  enum class Answer {
    Run,
    // The prompt is dismissed: a stand-in for pkexec ends as pkexec does
    // then.
    Decline,
    // The run starts and ends with a failure, doing nothing.
    Fail,
    // The run starts, then waits for ReleaseHeld() before it does its work.
    Hold,
  };

  explicit NamespaceElevation(std::string testNamespace);

  platform::ElevatedStart Start(const std::filesystem::path& program, const std::vector<std::string>& arguments) override;

  // From now on, for starts of `program`. A start of the core's supervisor
  // counts as one of the core beside it.
  void SetAnswer(const std::filesystem::path& program, Answer answer);
  // Starts of `program` from inside the namespace so far, whatever their
  // answer.
  int Starts(const std::filesystem::path& program) const;
  // Starts asked for outside the test's namespace.
  int Refused() const;
  // Lets every held run go on, and returns once each has ended; false when
  // one did not.
  bool ReleaseHeld();
  // Where the core's supervisor it started last writes the configuration
  // the core runs on; empty before any such start.
  std::filesystem::path LastCoreConfig() const;

 private:
  const std::string testNamespace_;
  ScratchFolder folder_;
  platform::PromptElevation direct_{std::nullopt};
  platform::PromptElevation declining_;
  HeldRuns held_;
  mutable std::mutex mutex_;
  std::map<std::filesystem::path, Answer> answers_;
  std::map<std::filesystem::path, int> starts_;
  std::filesystem::path lastCoreConfig_;
  int refused_ = 0;
};

}  // namespace morvane::host::testing
