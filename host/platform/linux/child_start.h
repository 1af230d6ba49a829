#pragma once

#include <optional>
#include <string>
#include <vector>

#include "host/platform/process.h"

namespace morvane::host::platform {

// Starts the program at the absolute path `argv[0]` with `argv`, no shell in
// between. Its standard input is a stream socket whose other end only the
// returned process holds; standard output and error are ours; nothing else of ours leaks into it.
// Returns once the program runs; none when it could not be started.
//
// With `throughPrompt`, `argv[0]` is a prompt program that replaces itself
// with the real program once the user agrees (pkexec): the call then returns
// once the prompt has done so or has ended, whichever comes first.
std::optional<Process> StartChild(const std::vector<std::string>& argv, bool throughPrompt);

}  // namespace morvane::host::platform
