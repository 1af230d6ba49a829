#pragma once

#include <filesystem>

namespace morvane::host {

// Whether the driver the core needs for its adapter is there: the system's
// own place for it, or `driver` where tests put one.
bool WintunPresent();
bool WintunPresent(const std::filesystem::path& driver);

}  // namespace morvane::host
