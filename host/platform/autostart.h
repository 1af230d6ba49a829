#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace morvane::host::platform {

// Makes the user's session start `program` with `arguments` at sign-in,
// under `name` (on Linux an XDG autostart entry `<name>.desktop`); an older
// entry of that name is replaced. False when nothing could be written, also
// when the command cannot be expressed on this platform.
bool WriteAutostartEntry(std::string_view name, const std::filesystem::path& program,
                         const std::vector<std::string>& arguments);

// Removes the entry `name`; true when none is left, also when there was none.
bool RemoveAutostartEntry(std::string_view name);

}  // namespace morvane::host::platform
