#pragma once

namespace morvane::host::platform {

// Asks the system not to slow this process down to save power while it runs
// in the background (execution-speed throttling); the outcome is not told.
void OptOutOfPowerThrottling();

}  // namespace morvane::host::platform
