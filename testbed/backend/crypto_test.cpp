/*
 * Checks the crypto helpers against published HMAC and SHA-256 values, and base64url and random
 * hex by their properties. The HMAC cases go through hmacSha256Hex, so they cover the raw HMAC and
 * the hex conversion together.
 */
#include "testbed/backend/crypto.h"

#include <gtest/gtest.h>

namespace morvane::testbed {
namespace {

// Takes two digits at a time, so "0102" gives the bytes 1 and 2. It expects an even number of
// digits; std::stoi throws on a pair that doesn't start with one.
std::string fromHex(const std::string& hex) {
  std::string bytes;
  for (std::size_t i = 0; i < hex.size(); i += 2) bytes.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  return bytes;
}

// RFC 4231 test cases 1, 2, 3, 4, 6 and 7 (6 and 7 key longer than a block).
TEST(Crypto, HmacSha256MatchesRfc4231) {
  const struct {
    std::string key;
    std::string data;
    const char* mac;
  } cases[] = {
      {std::string(20, '\x0b'), "Hi There", "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
      {"Jefe", "what do ya want for nothing?", "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
      {std::string(20, '\xaa'), std::string(50, '\xdd'),
       "773ea91e36800e46854db8ebd09181a72959098b3ef8c122d9635514ced565fe"},
      {fromHex("0102030405060708090a0b0c0d0e0f10111213141516171819"), std::string(50, '\xcd'),
       "82558a389a443c0ea4cc819899f2083a85f0faa3e578f8077a2e3ff46729665b"},
      {std::string(131, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First",
       "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"},
      {std::string(131, '\xaa'),
       "This is a test using a larger than block-size key and a larger than block-size data. The key needs to be "
       "hashed before being used by the HMAC algorithm.",
       "9b09ffa71b942fcb27635fbcd5b0e944bfdc63644f0713938a7f51535c3a35e2"},
  };
  // The message text is printed on failure to tell which case broke.
  for (const auto& c : cases) EXPECT_EQ(hmacSha256Hex(c.key, c.data), c.mac) << c.data;
}

TEST(Crypto, Sha256OfTheEmptyText) {
  EXPECT_EQ(sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
}

TEST(Crypto, Base64UrlRoundTrips) {
  // Lengths 0 to 6 meet each remainder of three, with and without a full group before it. The last
  // text has bytes above 0x7f, which would go wrong if they were widened as signed.
  for (const std::string text : {"", "f", "fo", "foo", "foob", "fooba", "foobar", "\xff\xfe\xfd"}) {
    const std::string encoded = base64UrlEncode(text);
    EXPECT_EQ(encoded.find_first_of("+/="), std::string::npos);
    EXPECT_EQ(base64UrlDecode(encoded), text);
  }
  // The bits 111110 111111 1111 give 62, 63 and, filled up with two zeros, 60: both characters
  // special to base64url, then 8.
  EXPECT_EQ(base64UrlEncode("\xfb\xff"), "-_8");
  EXPECT_FALSE(base64UrlDecode("a"));
  // The length is valid here, so it is the + of plain base64 that must be refused.
  EXPECT_FALSE(base64UrlDecode("ab+c"));
}

TEST(Crypto, RandomHexHasTheAskedLength) {
  const std::string a = randomHex(64);
  EXPECT_EQ(a.size(), 128u);
  EXPECT_EQ(a.find_first_not_of("0123456789abcdef"), std::string::npos);
  // Two draws of 64 random bytes are equal with a negligible chance, so a match means the
  // generator isn't used.
  EXPECT_NE(a, randomHex(64));
}

}  // namespace
}  // namespace morvane::testbed
