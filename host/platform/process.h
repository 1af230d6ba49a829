#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

namespace morvane::host::platform {

enum class ProcessState {
  Running,
  Ended,
  // The system could not tell (the handle no longer answers).
  Unknown,
};

// A started child process. Destroying it releases the handle and closes the
// process's standard input, but sends it no signal.
class Process {
 public:
  // The platform's handle; made by the calls that start processes.
  struct Native;
  explicit Process(std::unique_ptr<Native> native);
  ~Process();
  Process(Process&& other) noexcept;
  Process& operator=(Process&& other) noexcept;

  // Asks without waiting.
  ProcessState State();
  // Waits at most `timeout` for the process to end; the state afterwards.
  ProcessState WaitForExit(std::chrono::milliseconds timeout);
  // The exit code once the process has ended (128 + signal number when a
  // signal ended it on Linux); none before.
  std::optional<int> ExitCode();

  // Asks the process to end: on Linux a termination signal and the end of
  // its standard input, which a process we may not signal (one running as
  // root) still sees.
  void Terminate();
  // Ends it without asking, where the system lets us.
  void Kill();

  // The platform's handle, for the platform's own code; null once moved
  // from.
  Native* native() { return native_.get(); }

 private:
  std::unique_ptr<Native> native_;
};

// Full path of the running program; none when the system does not tell.
std::optional<std::filesystem::path> ExecutablePath();

// The file name of a program called `stem` on this platform ("nimbrel" on
// Linux, "nimbrel.exe" on Windows).
std::filesystem::path ExecutableFileName(std::string_view stem);

}  // namespace morvane::host::platform
