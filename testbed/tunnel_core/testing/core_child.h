#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace nimbrel::testing {

// The stand-in core run as `nimbrel run -c <configuration>` by a test, with
// its standard input and output on pipes the test holds. Destroying it kills
// the core if it still runs.
class CoreChild {
 public:
  // `environment` adds to (or replaces in) this process's environment.
  CoreChild(const std::filesystem::path& program, const std::filesystem::path& configuration,
            const std::map<std::string, std::string>& environment = {});
  ~CoreChild();
  CoreChild(const CoreChild&) = delete;
  CoreChild& operator=(const CoreChild&) = delete;

  bool started() const { return pid_ > 0; }
  // Waits at most `timeout` for an output line containing `text`.
  bool WaitForOutput(const std::string& text, std::chrono::milliseconds timeout);
  // The exit code (128 + signal when a signal ended it), or none when the
  // core still runs after `timeout`.
  std::optional<int> WaitForExit(std::chrono::milliseconds timeout);
  void Signal(int signal);
  void CloseInput();

 private:
  pid_t pid_ = -1;
  int input_ = -1;
  int output_ = -1;
  std::string seen_;
  std::optional<int> exitCode_;
};

}  // namespace nimbrel::testing
