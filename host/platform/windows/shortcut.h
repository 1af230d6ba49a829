#pragma once

#include <filesystem>
#include <string>

namespace morvane::host::platform {

// The target a shell link names, as written in it and then with environment
// variables expanded (the raw path when that would not fit); empty when the
// link cannot be read. COM must be initialised on the calling thread.
std::wstring ResolveShortcut(const std::filesystem::path& shortcut);

// The executable's own description (its version information's
// FileDescription in its first translation, else US English); empty when
// it has none.
std::wstring ReadFileDescription(const std::filesystem::path& executable);

// Every UTF-16 unit on its own through the C library's towlower.
std::wstring ToLowerWideUnits(std::wstring text);

}  // namespace morvane::host::platform
