#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace toolkit {

// PRETTY_NAME of an os-release file's text, its quotes and escapes
// resolved; none when the file has no such line.
std::optional<std::string> osReleasePrettyName(std::string_view contents);

// The system's name and version from /etc/os-release, else
// /usr/lib/os-release; "Linux" when neither names it, as os-release(5) says.
std::string linuxSystemName();

}  // namespace toolkit
