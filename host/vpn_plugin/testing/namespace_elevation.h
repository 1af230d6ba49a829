#pragma once

#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "host/platform/elevation.h"
#include "host/platform/linux/prompt_elevation.h"

namespace morvane::host::testing {

// True when the calling thread is in the network namespace `name` that the
// test made, which is neither the one this program started in nor (where the
// system lets us look) the machine's own.
bool InTestNamespace(const std::string& name);

// Starts programs as root, but only from inside the test's namespace: a
// start from anywhere else fails the test and starts nothing. Per program,
// a test can have the user dismiss the prompt or the run fail.
class NamespaceElevation final : public platform::Elevation {
 public:
  enum class Answer {
    Run,
    // The prompt is dismissed: `decliningPrompt` is a stand-in for pkexec
    // that ends as pkexec does then.
    Decline,
    // The run starts and ends with a failure, doing nothing.
    Fail,
  };

  NamespaceElevation(std::string testNamespace, std::filesystem::path decliningPrompt);

  platform::ElevatedStart Start(const std::filesystem::path& program, const std::vector<std::string>& arguments) override;

  // From now on, for starts of `program`.
  void SetAnswer(const std::filesystem::path& program, Answer answer);
  // Starts asked for so far, whatever their answer.
  int Starts(const std::filesystem::path& program) const;

 private:
  const std::string testNamespace_;
  platform::PromptElevation direct_{std::nullopt};
  platform::PromptElevation declining_;
  mutable std::mutex mutex_;
  std::map<std::filesystem::path, Answer> answers_;
  std::map<std::filesystem::path, int> starts_;
};

}  // namespace morvane::host::testing
