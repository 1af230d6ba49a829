/*
 * Checks jwtExpiresSoon on tokens built around a chosen payload, with the fixed time kNow in place
 * of the clock except where the default argument is tested. tokenWithPayload encodes the raw
 * payload, and tokenExpiringIn uses it to set an expiry relative to kNow.
 */
#include "app/backend/jwt_expiry.h"

#include <gtest/gtest.h>

#include <QByteArray>

namespace morvane {
namespace {

const QDateTime kNow = QDateTime::fromSecsSinceEpoch(1'700'000'000, Qt::UTC);

// Encodes as JWTs do, with the URL alphabet and no trailing "=". The outer parts stay fixed
// because jwtExpiresSoon looks only at the middle one.
QString tokenWithPayload(const QByteArray& payload) {
  return QStringLiteral("eyJhbGciOiJIUzI1NiJ9.%1.c2ln")
      .arg(QString::fromLatin1(payload.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals)));
}

QString tokenExpiringIn(qint64 seconds) {
  return tokenWithPayload(QByteArray(R"({"sub":"u","exp":)") + QByteArray::number(kNow.toSecsSinceEpoch() + seconds) +
                          "}");
}

// The comparison is strict: with exactly 60 s left a token is not yet expiring soon. One that
// expired an hour ago still counts.
TEST(JwtExpiresSoon, RefreshesWithinTheLastMinute) {
  EXPECT_TRUE(jwtExpiresSoon(tokenExpiringIn(59), kNow));
  EXPECT_FALSE(jwtExpiresSoon(tokenExpiringIn(61), kNow));
  EXPECT_FALSE(jwtExpiresSoon(tokenExpiringIn(60), kNow));
  EXPECT_TRUE(jwtExpiresSoon(tokenExpiringIn(-3600), kNow));
}

TEST(JwtExpiresSoon, ReadsPayloadsOfEveryPaddingLength) {
  // Payload lengths that leave 0, 2 and 3 characters over a multiple of 4.
  for (const QByteArray& padding : {QByteArray(""), QByteArray("a"), QByteArray("ab")}) {
    // The payloads are 25, 26 and 27 bytes long, which leaves 2, 3 and 0 characters over.
    const QString token =
        tokenWithPayload(R"({"p":")" + padding + R"(","exp":)" + QByteArray::number(kNow.toSecsSinceEpoch()) + "}");
    EXPECT_TRUE(jwtExpiresSoon(token, kNow)) << token.toStdString();
  }
  // ">>>???" encodes to Base64 with "+" and "/", which the URL alphabet
  // sends as "-" and "_".
  EXPECT_TRUE(jwtExpiresSoon(tokenWithPayload(R"({"k":">>>???","exp":1})"), kNow));
}

TEST(JwtExpiresSoon, AnythingUnreadableCountsAsNotExpiring) {
  // The number with twenty digits does not fit 64 bits, so the parser makes it a floating-point
  // value and it fails the integer check. The negative one is an integer but lies below the
  // accepted range.
  const QString unreadable[] = {
      QStringLiteral("not-a-jwt"),
      QStringLiteral("a.b"),
      QStringLiteral("a.b.c.d"),
      QStringLiteral("h.!!!.s"),
      QStringLiteral("h.a.s"),  // one character: not Base64
      tokenWithPayload("\xff\xfe{}"),
      tokenWithPayload(R"({"exp":"1700000000"})"),
      tokenWithPayload(R"({"exp":1.7e9})"),
      tokenWithPayload(R"({"exp":null})"),
      tokenWithPayload(R"({"sub":"u"})"),
      tokenWithPayload(R"([1700000000])"),
      tokenWithPayload(R"({"exp":)"),
      tokenWithPayload(R"({"exp":99999999999999999999})"),
      tokenWithPayload(R"({"exp":-9000000000000})"),
  };
  for (const QString& token : unreadable) EXPECT_FALSE(jwtExpiresSoon(token, kNow)) << token.toStdString();
}

// 30 s and one hour are far enough from the 60 s edge that a short delay between the two clock
// readings does not matter.
TEST(JwtExpiresSoon, UsesTheCurrentTimeByDefault) {
  const qint64 now = QDateTime::currentSecsSinceEpoch();
  EXPECT_TRUE(jwtExpiresSoon(tokenWithPayload(R"({"exp":)" + QByteArray::number(now + 30) + "}")));
  EXPECT_FALSE(jwtExpiresSoon(tokenWithPayload(R"({"exp":)" + QByteArray::number(now + 3600) + "}")));
}

}  // namespace
}  // namespace morvane
