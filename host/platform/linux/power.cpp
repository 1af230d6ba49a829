#include "host/platform/power.h"

namespace morvane::host::platform {

// Linux has no per-process execution-speed throttling to opt out of.
void OptOutOfPowerThrottling() {}

}  // namespace morvane::host::platform
