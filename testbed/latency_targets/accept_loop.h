#pragma once

#include <atomic>

namespace morvane::testbed {

// Accepts connections on the listening socket and closes each at once,
// counting them, until the wake descriptor becomes readable.
void acceptAndCloseUntilWoken(int listening, int wake, std::atomic<int>& accepted);

}  // namespace morvane::testbed
