/*
 * Checks which texts parseDateTimeOrNull accepts, and with what time, and which it refuses.
 */
#include "app/backend/parse_date_time.h"

#include <gtest/gtest.h>

namespace morvane {
namespace {

TEST(ParseDateTimeOrNull, ReadsIsoTexts) {
  const auto utc = parseDateTimeOrNull(QStringLiteral("2024-03-05T10:20:30.456Z"));
  ASSERT_TRUE(utc);
  EXPECT_EQ(utc->toMSecsSinceEpoch(), QDateTime(QDate(2024, 3, 5), QTime(10, 20, 30, 456), Qt::UTC).toMSecsSinceEpoch());

  const auto offset = parseDateTimeOrNull(QStringLiteral("2024-03-05T12:20:30+02:00"));
  ASSERT_TRUE(offset);
  // 12:20:30 at two hours ahead of UTC is 10:20:30 UTC.
  EXPECT_EQ(offset->toUTC(), QDateTime(QDate(2024, 3, 5), QTime(10, 20, 30), Qt::UTC));

  const auto micro = parseDateTimeOrNull(QStringLiteral("2024-03-05T10:20:30.123456Z"));
  ASSERT_TRUE(micro);
  // QTime holds milliseconds, so of .123456 only 123 remains.
  EXPECT_EQ(micro->time().msec(), 123);

  // A date without a time is accepted.
  EXPECT_TRUE(parseDateTimeOrNull(QStringLiteral("2024-03-05")));
}

TEST(ParseDateTimeOrNull, GivesNoneForWhatIsNotADateTime) {
  // Includes dates with the right form that do not exist, such as 30 February.
  for (const char* text : {"", "yesterday", "2024-13-01T00:00:00Z", "2024-02-30T00:00:00Z", "12:00", "2024-03-05T"}) {
    EXPECT_FALSE(parseDateTimeOrNull(QString::fromLatin1(text))) << text;
  }
}

}  // namespace
}  // namespace morvane
