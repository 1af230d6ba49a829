#pragma once

#include <optional>
#include <string>
#include <string_view>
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

// The arguments an Exec value runs: split at blanks, quoting undone, `%%`
// read as `%` and field codes (%f, %U, ...) dropped, an argument made of
// field codes alone with them.
std::vector<std::string> ExecArguments(std::string_view exec);

}  // namespace morvane::host::platform
