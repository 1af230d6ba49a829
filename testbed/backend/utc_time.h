#pragma once

#include <string>

namespace morvane::testbed {

// The current time as the service writes it: ISO 8601 in UTC, whole seconds.
std::string utcNow();

}  // namespace morvane::testbed
