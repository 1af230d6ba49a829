/*
 * Checks the HMAC against published vectors, then the interceptor on requests built by a real
 * HttpClient. requestFor builds a request, sign runs the interceptor over it with a fixed key and
 * clock, and expectedSignature computes the MAC straight from Qt instead of calling hmacSha256Hex.
 * The expected texts are mostly written out in full, so a changed separator, order or letter case
 * in the signing text fails these tests.
 */
#include "app/backend/request_signing.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>

#include "app/backend/http_client.h"
#include "app/backend/testing/wait_for_outcome.h"

namespace morvane {
namespace {

// RFC 4231 test cases 1, 2, 3, 4, 6 and 7 (6 and 7: a key longer than the
// 64-byte block, which HMAC hashes first).
TEST(HmacSha256, MatchesRfc4231) {
  // Case 5 of the RFC gives a MAC truncated to 128 bits, which a comparison with the full 64
  // hexadecimal digits could not match.
  const struct {
    QByteArray key;
    QByteArray data;
    const char* mac;
  } cases[] = {
      {QByteArray(20, '\x0b'), "Hi There", "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
      {"Jefe", "what do ya want for nothing?", "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
      {QByteArray(20, '\xaa'), QByteArray(50, '\xdd'),
       "773ea91e36800e46854db8ebd09181a72959098b3ef8c122d9635514ced565fe"},
      {QByteArray::fromHex("0102030405060708090a0b0c0d0e0f10111213141516171819"), QByteArray(50, '\xcd'),
       "82558a389a443c0ea4cc819899f2083a85f0faa3e578f8077a2e3ff46729665b"},
      {QByteArray(131, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First",
       "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"},
      {QByteArray(131, '\xaa'),
       "This is a test using a larger than block-size key and a larger than block-size data. The key needs to be "
       "hashed before being used by the HMAC algorithm.",
       "9b09ffa71b942fcb27635fbcd5b0e944bfdc63644f0713938a7f51535c3a35e2"},
  };
  // The message is printed on a mismatch, since it tells which case failed.
  for (const auto& c : cases) EXPECT_EQ(hmacSha256Hex(c.key, c.data), c.mac) << c.data.toStdString();
}

// 16 characters times 8 make 128. They also read as hexadecimal, which would decode to 64 other
// bytes and another MAC, so the tests notice a key that is decoded instead of taken as text.
const QString kKey = QStringLiteral("0123456789abcdef").repeated(8);
// The last three digits are not zero, so a time stamp cut to seconds would show.
constexpr qint64 kNowMs = 1'700'000'000'123;

// Builds a request the way the client does. The base URL has a path of its own, so "/users/me"
// ends up as "/api/v1/users/me", and that longer path is what the tests expect to be signed.
HttpRequest requestFor(QByteArray method, const QString& path, std::optional<nlohmann::ordered_json> body,
                       const QueryParameters& query = {}) {
  HttpClientOptions options;
  options.baseUrl = QUrl(QStringLiteral("https://api.example.com/api/v1"));
  HttpClient client(options);
  return client.makeRequest(std::move(method), client.resolve(path, query), body);
}

// Works on its own copy of the request: onRequest changes it through a reference, so it has to
// stay alive until the wait is over, and is then returned with its headers.
HttpRequest sign(HttpRequest request) {
  RequestSigningInterceptor signing(kKey, [] { return kNowMs; });
  QCoro::waitFor(signing.onRequest(request));
  return request;
}

QByteArray expectedSignature(const QByteArray& text) {
  // The key is the 128 characters' own bytes, longer than a block.
  return QMessageAuthenticationCode::hash(text, kKey.toUtf8(), QCryptographicHash::Sha256).toHex();
}

TEST(RequestSigning, AGetSignsTheApiPathAndTheEmptyBody) {
  // The method is given in lower case and with a query, yet the expected text has "GET" and no
  // "page=2". Its last line is the SHA-256 of empty input, which is what a request without a body
  // signs.
  const HttpRequest signed_ = sign(requestFor("get", QStringLiteral("/users/me"), std::nullopt,
                                              {{QStringLiteral("page"), QStringLiteral("2")}}));
  EXPECT_EQ(signed_.headers.value("X-Request-Timestamp"), "1700000000123");
  EXPECT_EQ(signed_.headers.value("X-API-Signature"),
            expectedSignature("1700000000123\nGET\n/api/v1/users/me\n"
                              "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"));
}

TEST(RequestSigning, APostSignsTheCompactBodyItSends) {
  // ordered_json keeps the order of insertion, so "identifier" comes before "password" in the
  // exact text compared below.
  nlohmann::ordered_json body;
  body["identifier"] = "ada@example.com";
  body["password"] = "päss";
  const HttpRequest signed_ = sign(requestFor("POST", QStringLiteral("/auth/login"), body));
  ASSERT_TRUE(signed_.body);
  EXPECT_EQ(*signed_.body, QByteArray(R"({"identifier":"ada@example.com","password":"päss"})"));
  // The hash is taken from the body in the request itself, so the signature has to cover the very
  // bytes that are sent, with the "ä" as UTF-8 and not as an escape.
  const QByteArray text = "1700000000123\nPOST\n/api/v1/auth/login\n" +
                          QCryptographicHash::hash(*signed_.body, QCryptographicHash::Sha256).toHex();
  EXPECT_EQ(signed_.headers.value("X-API-Signature"), expectedSignature(text));
}

TEST(RequestSigning, ABodyThatCannotBeEncodedIsSignedAndSentEmpty) {
  // The bytes 0xff and 0xfe never occur in UTF-8, so this string has no valid JSON text.
  const nlohmann::ordered_json invalid = {{"name", std::string("\xff\xfe")}};
  const HttpRequest signed_ = sign(requestFor("POST", QStringLiteral("/x"), invalid));
  // The body is present but empty, unlike the GET above, and still gives the same hash line.
  ASSERT_TRUE(signed_.body);
  EXPECT_TRUE(signed_.body->isEmpty());
  EXPECT_EQ(signed_.headers.value("X-API-Signature"),
            expectedSignature("1700000000123\nPOST\n/api/v1/x\n"
                              "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"));
}

TEST(RequestSigning, SigningAgainReplacesTheHeaders) {
  HttpRequest request = requestFor("GET", QStringLiteral("/users/me"), std::nullopt);
  // The stale header is spelt in lower case because header names ignore case: signing must replace
  // it and not add a second one beside it.
  request.headers.set("x-api-signature", "stale");
  request.headers.set("Authorization", "Bearer t");
  const HttpRequest signed_ = sign(request);
  int signatures = 0;
  // Counts over all entries, since looking up a single value would not reveal a duplicate.
  for (const auto& [name, value] : signed_.headers.entries()) {
    if (name.compare("X-API-Signature", Qt::CaseInsensitive) == 0) ++signatures;
  }
  EXPECT_EQ(signatures, 1);
  EXPECT_NE(signed_.headers.value("X-API-Signature"), "stale");
  EXPECT_EQ(signed_.headers.value("Authorization"), "Bearer t");
}

TEST(RequestSigning, ThePathIsSignedAsSent) {
  // "%2F" has to stay encoded: decoded, it would become a slash and split the one segment
  // "a%2Fb%20c" in two.
  const HttpRequest signed_ = sign(requestFor("DELETE", QStringLiteral("/devices/a%2Fb%20c"), std::nullopt));
  EXPECT_EQ(signed_.url.path(QUrl::FullyEncoded), "/api/v1/devices/a%2Fb%20c");
  EXPECT_EQ(signed_.headers.value("X-API-Signature"),
            expectedSignature("1700000000123\nDELETE\n/api/v1/devices/a%2Fb%20c\n"
                              "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"));
}

}  // namespace
}  // namespace morvane
