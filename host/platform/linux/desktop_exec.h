#pragma once

#include <optional>
#include <string>
#include <vector>

namespace morvane::host::platform {

// The value of a desktop entry's Exec key that runs `argv` exactly: each
// argument quoted where it needs to be, `%` doubled, and the backslashes of
// the quoting escaped once more for the key file's own string escapes.
// A program whose path holds `%` is started through env. None when the
// command cannot be written: an empty command or program, a program path
// with `=` (or with `%` when it is not absolute), a control character (a line break would end
// the key) or text that is not UTF-8.
std::optional<std::string> DesktopExecValue(const std::vector<std::string>& argv);

}  // namespace morvane::host::platform
