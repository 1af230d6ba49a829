#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace morvane::testbed {

std::string toHex(std::string_view bytes);
std::string sha256Hex(std::string_view data);
// HMAC-SHA256 as raw bytes.
std::string hmacSha256(std::string_view key, std::string_view message);
std::string hmacSha256Hex(std::string_view key, std::string_view message);
// `count` random bytes from the system's generator, as lower-case hex.
std::string randomHex(std::size_t count);

std::string base64UrlEncode(std::string_view bytes);  // without padding
std::optional<std::string> base64UrlDecode(std::string_view text);

// Compares without leaking where the texts differ.
bool constantTimeEquals(std::string_view a, std::string_view b);

}  // namespace morvane::testbed
