#pragma once

#include <QString>
#include <chrono>
#include <cstdint>

namespace morvane {

// A byte count with its unit and no space: "512B", "1.5KB", "3.2MB", "1.00GB".
// Always a point before the decimals, whatever the language.
QString formatBytes(std::int64_t bytes);

// Whole hours, minutes and seconds as HH:MM:SS, each at least two digits;
// hours are not limited ("100:00:00").
QString formatElapsed(std::chrono::microseconds elapsed);

}  // namespace morvane
