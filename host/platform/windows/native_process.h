#pragma once

#include <windows.h>

#include "host/platform/process.h"

namespace morvane::host::platform {

// The process handle, kept until the object goes: while it is open the
// process id cannot pass to another process.
struct Process::Native {
  explicit Native(HANDLE process, HANDLE input = nullptr);
  ~Native();
  Native(const Native&) = delete;
  Native& operator=(const Native&) = delete;

  void CloseInput();

  HANDLE process;
  // The write end of the child's standard input; null when it has none.
  HANDLE input;
};

}  // namespace morvane::host::platform
