#pragma once

#include <filesystem>

namespace morvane::host::platform {

// Where the driver of virtual network adapters is: on Linux the TUN device
// node, on Windows the WinTUN library next to the program.
std::filesystem::path TunDriverPath();

}  // namespace morvane::host::platform
