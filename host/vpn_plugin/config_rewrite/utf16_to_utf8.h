#pragma once

#include <string>
#include <string_view>

namespace morvane::host {

// A lone surrogate becomes U+FFFD, so the result is always valid UTF-8.
std::string Utf16ToUtf8(std::u16string_view text);

}  // namespace morvane::host
