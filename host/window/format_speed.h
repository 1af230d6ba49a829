#pragma once

#include <cstdint>
#include <string>

namespace morvane::host {

// A transfer rate for the tray tip: "512 B/s", "12 KB/s", "1.5 MB/s".
// Negative rates count as 0.
std::u16string FormatSpeed(std::int64_t bytesPerSecond);

}  // namespace morvane::host
