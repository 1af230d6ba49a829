#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace morvane::host::platform {

// The system's UTF-8 and UTF-16 conversions; text that does not convert
// gives empty text.
std::wstring Utf8ToWide(std::string_view text);
std::string WideToUtf8(std::wstring_view text);

// A path's text in UTF-8 (std::filesystem's narrow form is the ANSI code page).
std::string PathUtf8(const std::filesystem::path& path);
std::filesystem::path PathFromUtf8(std::string_view text);

}  // namespace morvane::host::platform
