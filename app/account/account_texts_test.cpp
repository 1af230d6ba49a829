/*
 * Checks the two count lines, the session start text and the choice of platform glyph against
 * fixed inputs. No widget or backend is involved: each test calls the functions directly and
 * compares what they return.
 */
#include "app/account/account_texts.h"

#include <gtest/gtest.h>

#include <QTimeZone>

#include "app/account/device_card.h"

namespace morvane {
namespace {

// Zero takes the plural as well, since only a count of exactly 1 drops the "s".
TEST(AccountTextsTest, CountLinesTakeThePluralUnlessThereIsOne) {
  EXPECT_EQ(deviceCountLine(1), "1 device registered");
  EXPECT_EQ(deviceCountLine(2), "2 devices registered");
  EXPECT_EQ(deviceCountLine(0), "0 devices registered");
  EXPECT_EQ(sessionCountLine(1), "1 active session");
  EXPECT_EQ(sessionCountLine(3), "3 active sessions");
}

TEST(AccountTextsTest, ASessionsStartShowsInTheZoneItWasReceivedIn) {
  const QDateTime utc = QDateTime::fromString(QStringLiteral("2026-03-07T21:05:09Z"), Qt::ISODate);
  EXPECT_EQ(sessionStartText(utc), QStringLiteral("Mar 7, 2026 · 21:05"));
  // Converted to UTC this would read Dec 23, 20:30, so the expected text fails if any conversion
  // slips in.
  const QDateTime east = QDateTime::fromString(QStringLiteral("2026-12-24T01:30:00+05:00"), Qt::ISODate);
  EXPECT_EQ(sessionStartText(east), QStringLiteral("Dec 24, 2026 · 01:30"));
}

struct GlyphCase {
  const char* platform;
  const char* sameAs;
};

TEST(AccountTextsTest, ThePlatformGlyphIsChosenByTheExactLowerCasedPlatform) {
  const auto glyph = devicePlatformGlyph;
  EXPECT_EQ(glyph("ios"), glyph("macOS"));
  EXPECT_EQ(glyph("Windows"), glyph("linux"));
  EXPECT_NE(glyph("android"), glyph("ios"));
  EXPECT_NE(glyph("android"), glyph("linux"));
  // " linux" with its leading space must get the fallback glyph: case is ignored, but white space
  // is not trimmed.
  for (const char* other : {"unknown", "android_tv", "", " linux", "web"}) {
    EXPECT_EQ(glyph(other), glyph("something else")) << other;
    EXPECT_NE(glyph(other), glyph("linux")) << other;
  }
}

}  // namespace
}  // namespace morvane
