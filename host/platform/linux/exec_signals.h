#pragma once

#include <signal.h>

namespace morvane::host::platform {

// For a child between fork and exec (async-signal-safe calls only): the
// program starts with no signal blocked and every one at its default, not
// with what this process had set up.
inline void ResetSignalsForExec() {
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  struct sigaction byDefault {};
  byDefault.sa_handler = SIG_DFL;
  for (int signal = 1; signal < NSIG; ++signal) sigaction(signal, &byDefault, nullptr);
}

}  // namespace morvane::host::platform
