#pragma once

#include <chrono>

namespace morvane::host::testing {

// How long a test waits for something it expects (an event, an answer, an
// end) before it fails: long, so a loaded machine never cuts a wait short.
inline constexpr std::chrono::seconds kPatience{20};

}  // namespace morvane::host::testing
