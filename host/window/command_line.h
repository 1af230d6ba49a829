#pragma once

#include <atomic>
#include <string>
#include <vector>

namespace morvane::host {

// Set once at start when the program was asked to connect by itself; the VPN
// plug-in reads it when it is made.
extern std::atomic<bool> autoConnectAtStart;

inline constexpr std::size_t kMaxArgumentUtf16Units = 32767;

// The program's arguments without the program path. An argument that is not
// valid UTF-8 becomes the empty text; only its first 32767 UTF-16 units count.
std::vector<std::string> GetCommandLineArguments(int argc, const char* const* argv);

// True when one argument is exactly "--autoconnect".
bool HasAutoConnectSwitch(const std::vector<std::string>& arguments);

}  // namespace morvane::host
