#pragma once

#include <optional>
#include <vector>

#include "host/platform/network.h"

namespace morvane::host::platform {

// Every link of the calling thread's network namespace, in the kernel's
// order; none when the dump fails.
std::optional<std::vector<Adapter>> ReadAdapterList();

}  // namespace morvane::host::platform
