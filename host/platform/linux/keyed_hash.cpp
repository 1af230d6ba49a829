/*
 * Computes an HMAC-SHA-256 through OpenSSL and gives none when the library reports failure.
 */
#include "host/platform/keyed_hash.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <algorithm>

namespace morvane::host::platform {

std::optional<std::array<std::uint8_t, 32>> HmacSha256(std::span<const std::uint8_t> key,
                                                        std::span<const std::uint8_t> data) {
  // HMAC is not told the size of the output buffer, so it gets room for the largest digest; the 32
  // bytes are copied out once the length is confirmed.
  std::array<std::uint8_t, EVP_MAX_MD_SIZE> mac{};
  unsigned int length = 0;
  if (HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), data.data(), data.size(), mac.data(), &length) ==
          nullptr ||
      length != 32) {
    return std::nullopt;
  }
  std::array<std::uint8_t, 32> result{};
  std::copy_n(mac.begin(), result.size(), result.begin());
  return result;
}

}  // namespace morvane::host::platform
