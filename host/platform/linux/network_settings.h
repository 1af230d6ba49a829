#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace morvane::host::platform {

// The command that opens the desktop's network settings: the first of the
// known settings programs found in the absolute folders of `pathVariable`
// (a PATH value), with the argument that takes it to the network page.
// None when none of them is there.
std::optional<std::vector<std::string>> NetworkSettingsCommand(std::string_view pathVariable);

// True when a display or a Wayland compositor is there to show a window on.
bool HasGraphicalSession();

}  // namespace morvane::host::platform
