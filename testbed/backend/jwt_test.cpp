/*
 * Round-trips claims through minting and verifying, then checks that a wrong secret, an altered
 * payload or a wrong number of parts is refused.
 */
#include "testbed/backend/jwt.h"

#include <gtest/gtest.h>

namespace morvane::testbed {
namespace {

TEST(Jwt, VerifiesWhatItMinted) {
  const nlohmann::json claims = {{"sub", "u1"}, {"exp", 1700000000}};
  const std::string token = mintJwt(claims, "secret");
  EXPECT_EQ(std::count(token.begin(), token.end(), '.'), 2);
  EXPECT_EQ(verifyJwt(token, "secret"), claims);
}

TEST(Jwt, RefusesOtherSecretsAndChangedTokens) {
  const std::string token = mintJwt({{"sub", "u1"}}, "secret");
  EXPECT_FALSE(verifyJwt(token, "other"));
  std::string changed = token;
  // Flips the low bit of the payload's second character, 'y' to 'x': still base64url, so the
  // signature check must refuse it.
  changed[token.find('.') + 2] ^= 1;
  EXPECT_FALSE(verifyJwt(changed, "secret"));
  EXPECT_FALSE(verifyJwt(token + ".x", "secret"));
  EXPECT_FALSE(verifyJwt("not-a-token", "secret"));
}

}  // namespace
}  // namespace morvane::testbed
