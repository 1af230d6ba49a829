#pragma once

#include <sys/types.h>

#include <optional>

#include "host/platform/process.h"

namespace morvane::host::platform {

// A child of this process: its pid stays ours until it is reaped, so signals
// sent before then cannot reach a stranger.
struct Process::Native {
  Native(pid_t pid, int pidFd, int inputFd);
  ~Native();
  Native(const Native&) = delete;
  Native& operator=(const Native&) = delete;

  // Reaps the child when it has ended; false when the system cannot tell.
  bool Poll();
  // Sends `signal` unless the child has been reaped; refusals are ignored.
  void Signal(int signal);
  void CloseInput();

  pid_t pid;
  // Becomes readable when the child ends; -1 when the kernel has none.
  int pidFd;
  // The write end of the child's standard input; -1 once closed.
  int inputFd;
  std::optional<int> exitCode;
};

}  // namespace morvane::host::platform
