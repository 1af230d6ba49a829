#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <set>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

namespace morvane::host {

// One program of the start menu.
struct InstalledApp {
  // The program's full path: the identity the split-tunnel list holds.
  std::string packageName;
  std::string label = {};
  // A PNG file; empty when no icon could be made.
  std::vector<std::uint8_t> iconPng = {};

  bool operator==(const InstalledApp&) const = default;
};

// Renders the icon a menu entry names (a theme icon's name or a file path)
// as a size x size PNG file; empty when it cannot, and it may give up once
// `stop` is requested. Called on worker threads.
using IconRenderer = std::function<std::vector<std::uint8_t>(const std::string& icon, int size, std::stop_token stop)>;

inline constexpr int kAppIconSize = 32;

// The programs of the start menu's entries, the user's first, each once.
// Once `stop` is requested no further entry is read: what it returns then
// is only part of the list.
std::vector<InstalledApp> EnumerateStartMenuApps(const IconRenderer& renderIcon, std::stop_token stop = {});

// Appends the programs of the entries under `folder` (walked depth first,
// links to folders not followed) that `keys` does not hold yet, and adds
// their keys; ends early once `stop` is requested.
void ScanProgramsFolder(const std::filesystem::path& folder, std::set<std::string>& keys,
                        std::vector<InstalledApp>& apps, const IconRenderer& renderIcon, std::stop_token stop = {});

// True when the program's own file name (not its folders) names an
// uninstaller.
bool IsUninstaller(const std::filesystem::path& target);

// Standard base64 with padding and no line breaks.
std::string Base64Encode(const std::vector<std::uint8_t>& bytes);

// Every character lower-cased on its own; bytes that are not UTF-8 stay.
std::string ToLowerWide(std::string_view text);

}  // namespace morvane::host
