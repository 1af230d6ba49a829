#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace morvane::host {

// Deeper nesting than this is refused: writing a document recurses once per
// level, and no tunnel configuration comes anywhere near it.
inline constexpr int kMaxJsonNestingDepth = 64;

// RFC 8259 text only: no comments, no byte order mark, nothing but white
// space after the value, strings in valid UTF-8. None for anything else.
std::optional<nlohmann::json> ParseStrictJson(std::string_view text);

// The form the core is given: compact, members in ascending byte order of
// their names, non-ASCII characters as they are. Text that is not valid
// UTF-8 is written with U+FFFD in its place, so the output is always JSON.
std::string WriteCompactJson(const nlohmann::json& document);

}  // namespace morvane::host
