#pragma once

#include <chrono>

#include "host/vpn_plugin/tunnel_process.h"

namespace morvane::host::testing {

// The host's own bounds on what a test waits for (a core that ends, an
// adapter that comes up) are made long enough that only a broken test
// reaches them, so a loaded machine cannot cut them short. A bound whose end
// the test expects keeps the host's length: a core that keeps running passes
// the launch check however slow the machine is.
inline constexpr std::chrono::milliseconds kHostPatience = std::chrono::seconds(60);

// The core is expected to stay up, and to end when asked.
inline constexpr CoreWaits kPatientCoreWaits{
    .launchCheck = CoreWaits{}.launchCheck, .stopWait = kHostPatience, .killWait = kHostPatience};

// The core is expected to end within the launch check: the check waits for
// that end.
inline constexpr CoreWaits kEarlyEndCoreWaits{
    .launchCheck = kHostPatience, .stopWait = kHostPatience, .killWait = kHostPatience};

// The adapter is expected to come up.
inline constexpr std::chrono::milliseconds kPatientAdapterTimeout = kHostPatience;

}  // namespace morvane::host::testing
