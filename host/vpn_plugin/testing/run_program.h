#pragma once

#include <string>
#include <vector>

namespace morvane::host::testing {

// Runs the program `arguments[0]` (looked up on the path) with `arguments`,
// no shell in between, and waits for it. True when it exited with 0; its
// standard output goes to `output` when given.
bool RunProgram(const std::vector<std::string>& arguments, std::string* output = nullptr);

}  // namespace morvane::host::testing
