/*
 * Computes an HMAC-SHA-256 with the system's cryptography library in one call, opening and closing
 * the provider each time so that no state is shared between calls. A failure to open or to hash
 * gives none, never a partly filled result.
 */
#include "host/platform/keyed_hash.h"

#include <windows.h>
#include <bcrypt.h>

namespace morvane::host::platform {

std::optional<std::array<std::uint8_t, 32>> HmacSha256(std::span<const std::uint8_t> key,
                                                        std::span<const std::uint8_t> data) {
  BCRYPT_ALG_HANDLE algorithm = nullptr;
  // The HMAC flag makes the provider accept a key; without it the algorithm is the plain hash.
  if (!BCRYPT_SUCCESS(BCryptOpenAlgorithmProvider(&algorithm, BCRYPT_SHA256_ALGORITHM, nullptr,
                                                  BCRYPT_ALG_HANDLE_HMAC_FLAG))) {
    return std::nullopt;
  }
  std::array<std::uint8_t, 32> mac{};
  // CNG takes the buffers as writable although it only reads them.
  const bool done = BCRYPT_SUCCESS(BCryptHash(algorithm, const_cast<PUCHAR>(key.data()), static_cast<ULONG>(key.size()),
                                              const_cast<PUCHAR>(data.data()), static_cast<ULONG>(data.size()),
                                              mac.data(), static_cast<ULONG>(mac.size())));
  BCryptCloseAlgorithmProvider(algorithm, 0);
  if (!done) return std::nullopt;
  return mac;
}

}  // namespace morvane::host::platform
