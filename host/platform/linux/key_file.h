#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace morvane::host::platform {

// The keys of one group of a key file (desktop entries, flatpak metadata)
// with the format's string escapes undone; localized keys left out. Empty
// when the file or the group is not there.
std::map<std::string, std::string> ReadKeyFileGroup(const std::filesystem::path& file, std::string_view group);

}  // namespace morvane::host::platform
