#pragma once

#include <cstdint>
#include <stop_token>
#include <string>
#include <vector>

namespace morvane::host {

// The menu entry's icon (an absolute file path, or a name looked up in the
// hicolor theme and the pixmaps folder of the XDG data folders) as a
// size x size PNG file; empty when none is found or it cannot be read, and
// when `stop` is requested before the reading. Safe off the GUI thread: only
// image reading, no QIcon or QPixmap.
std::vector<std::uint8_t> RenderMenuIcon(const std::string& icon, int size, std::stop_token stop = {});

}  // namespace morvane::host
