/*
 * Wraps OpenSSL's digest, HMAC and random generator, and converts raw bytes to lower-case hex or
 * unpadded base64url text. Raw bytes travel in std::string and string_view, which carry their
 * length, so zero bytes are kept. The functions hold no state; a failing OpenSSL call throws
 * std::runtime_error, while text that can't be decoded gives nullopt.
 */
#include "testbed/backend/crypto.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <array>
#include <stdexcept>

namespace morvane::testbed {
namespace {

// A character's position is its 6-bit value: A is 0, a is 26, 0 is 52, - is 62 and _ is 63.
// Encoding and decoding both rely on this order.
constexpr std::string_view kBase64Url = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// Gives -1 for a character outside the alphabet, which includes the padding sign =.
int base64UrlValue(char c) {
  const auto position = kBase64Url.find(c);
  return position == std::string_view::npos ? -1 : static_cast<int>(position);
}

}  // namespace

std::string toHex(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(bytes.size() * 2);
  // Read as unsigned char, since a negative char would index outside kDigits. The byte 0xaf gives
  // "af".
  for (const unsigned char byte : bytes) {
    hex.push_back(kDigits[byte >> 4]);
    hex.push_back(kDigits[byte & 0x0f]);
  }
  return hex;
}

std::string sha256Hex(std::string_view data) {
  // Sized for the largest digest OpenSSL has; length then tells how much was written, 32 bytes for
  // SHA-256, which makes 64 hex digits.
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int length = 0;
  if (EVP_Digest(data.data(), data.size(), digest.data(), &length, EVP_sha256(), nullptr) != 1) {
    throw std::runtime_error("SHA-256 failed");
  }
  return toHex(std::string_view(reinterpret_cast<const char*>(digest.data()), length));
}

std::string hmacSha256(std::string_view key, std::string_view message) {
  std::array<unsigned char, EVP_MAX_MD_SIZE> mac{};
  unsigned int length = 0;
  if (HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(message.data()),
           message.size(), mac.data(), &length) == nullptr) {
    throw std::runtime_error("HMAC-SHA256 failed");
  }
  return std::string(reinterpret_cast<const char*>(mac.data()), length);
}

std::string hmacSha256Hex(std::string_view key, std::string_view message) { return toHex(hmacSha256(key, message)); }

std::string randomHex(std::size_t count) {
  // The result has twice as many characters as `count`, as a byte takes two digits.
  std::string bytes(count, '\0');
  if (RAND_bytes(reinterpret_cast<unsigned char*>(bytes.data()), static_cast<int>(count)) != 1) {
    throw std::runtime_error("no random bytes");
  }
  return toHex(bytes);
}

std::string base64UrlEncode(std::string_view bytes) {
  std::string text;
  std::size_t i = 0;
  // Three bytes make 24 bits, cut into four characters from the top: "foo" is 0x666f6f and gives
  // "Zm9v". Adding 2 to i avoids size() - 2, which would wrap around for short input.
  for (; i + 2 < bytes.size(); i += 3) {
    const unsigned value = (static_cast<unsigned char>(bytes[i]) << 16) |
                           (static_cast<unsigned char>(bytes[i + 1]) << 8) | static_cast<unsigned char>(bytes[i + 2]);
    for (int shift = 18; shift >= 0; shift -= 6) text.push_back(kBase64Url[(value >> shift) & 0x3f]);
  }
  // One byte left over gives two characters and two give three, with zero bits filling the last:
  // "f" becomes "Zg" and "fo" becomes "Zm8".
  const std::size_t rest = bytes.size() - i;
  if (rest == 1) {
    const unsigned value = static_cast<unsigned char>(bytes[i]) << 16;
    text.push_back(kBase64Url[(value >> 18) & 0x3f]);
    text.push_back(kBase64Url[(value >> 12) & 0x3f]);
  } else if (rest == 2) {
    const unsigned value = (static_cast<unsigned char>(bytes[i]) << 16) | (static_cast<unsigned char>(bytes[i + 1]) << 8);
    text.push_back(kBase64Url[(value >> 18) & 0x3f]);
    text.push_back(kBase64Url[(value >> 12) & 0x3f]);
    text.push_back(kBase64Url[(value >> 6) & 0x3f]);
  }
  return text;
}

std::optional<std::string> base64UrlDecode(std::string_view text) {
  // A single character beyond whole groups of four carries 6 bits, too few for a byte.
  if (text.size() % 4 == 1) return std::nullopt;
  std::string bytes;
  unsigned buffer = 0;
  int bits = 0;
  for (const char c : text) {
    const int value = base64UrlValue(c);
    if (value < 0) return std::nullopt;
    buffer = (buffer << 6) | static_cast<unsigned>(value);
    bits += 6;
    // `bits` counts the bits not yet written, at most 6 between characters. "Zg" brings 12: one
    // byte is written and the 4 filler bits are dropped. Older bits shifted out of the top of
    // `buffer` have been written already.
    if (bits >= 8) {
      bits -= 8;
      bytes.push_back(static_cast<char>((buffer >> bits) & 0xff));
    }
  }
  return bytes;
}

bool constantTimeEquals(std::string_view a, std::string_view b) {
  // CRYPTO_memcmp reads the same number of bytes from both, so the sizes must match first; a
  // difference in length therefore answers at once.
  return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace morvane::testbed
