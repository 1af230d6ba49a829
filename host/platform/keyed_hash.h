#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace morvane::host::platform {

// HMAC-SHA256 of `data` under `key`, by the system's own cryptography (on
// Linux OpenSSL's libcrypto, on Windows CNG); none when it refuses.
std::optional<std::array<std::uint8_t, 32>> HmacSha256(std::span<const std::uint8_t> key,
                                                        std::span<const std::uint8_t> data);

}  // namespace morvane::host::platform
