#pragma once

namespace morvane::host::platform {

// Winsock's set-up for this process, done once before the first socket call;
// false when the system refused it.
bool WinsockReady();

}  // namespace morvane::host::platform
