/*
 * Signs JSON claims into three base64url parts joined by dots, and takes such a token apart again
 * only once the HMAC recomputed over its first two parts matches the third.
 */
#include "testbed/backend/jwt.h"

#include "testbed/backend/crypto.h"

namespace morvane::testbed {

std::string mintJwt(const nlohmann::json& claims, const std::string& secret) {
  const std::string header = base64UrlEncode(R"({"alg":"HS256","typ":"JWT"})");
  const std::string payload = base64UrlEncode(claims.dump());
  const std::string signingInput = header + "." + payload;
  return signingInput + "." + base64UrlEncode(hmacSha256(secret, signingInput));
}

std::optional<nlohmann::json> verifyJwt(const std::string& token, const std::string& secret) {
  const auto firstDot = token.find('.');
  if (firstDot == std::string::npos) return std::nullopt;
  const auto secondDot = token.find('.', firstDot + 1);
  // Exactly two dots are allowed. For "a.b.c" they sit at 1 and 3: "a.b" is signed, "b" is the
  // payload and "c" the signature.
  if (secondDot == std::string::npos || token.find('.', secondDot + 1) != std::string::npos) return std::nullopt;

  const std::string signingInput = token.substr(0, secondDot);
  const std::string expected = base64UrlEncode(hmacSha256(secret, signingInput));
  if (!constantTimeEquals(expected, std::string_view(token).substr(secondDot + 1))) return std::nullopt;

  const auto payload = base64UrlDecode(std::string_view(token).substr(firstDot + 1, secondDot - firstDot - 1));
  if (!payload) return std::nullopt;
  // With exceptions off, malformed JSON comes back as a discarded value, so it ends in nullopt
  // like the other refusals.
  auto claims = nlohmann::json::parse(*payload, nullptr, false);
  if (claims.is_discarded() || !claims.is_object()) return std::nullopt;
  return claims;
}

}  // namespace morvane::testbed
