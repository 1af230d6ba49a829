#pragma once

namespace morvane::host::platform {

// Opens the desktop's network settings where it can. Returns at once without
// waiting for them and tells nothing of the outcome.
void OpenNetworkSettings();

}  // namespace morvane::host::platform
