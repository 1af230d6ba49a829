#pragma once

#include <filesystem>
#include <string>

namespace morvane::host::platform {

// A path's text in UTF-8 on every platform (the narrow form std::filesystem
// gives on Windows is the ANSI code page, which cannot hold every name).
inline std::string PathText(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

// The path that UTF-8 `text` names.
inline std::filesystem::path PathOfText(const std::string& text) {
  return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

}  // namespace morvane::host::platform
