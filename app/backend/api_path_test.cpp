/*
 * Checks the encoding and the refusals of apiPathSegment.
 */
#include "app/backend/api_path.h"

#include <gtest/gtest.h>

namespace morvane {
namespace {

TEST(ApiPathSegment, EncodesEverythingThatCouldLeaveTheSegment) {
  EXPECT_EQ(apiPathSegment(QStringLiteral("c0ffee-42_x.~")), "c0ffee-42_x.~");
  // The dots stay, but with the slash encoded the whole is one segment and no longer climbs.
  EXPECT_EQ(apiPathSegment(QStringLiteral("../admin")), "..%2Fadmin");
  EXPECT_EQ(apiPathSegment(QStringLiteral("a b?c=d#e%f")), "a%20b%3Fc%3Dd%23e%25f");
  // Encoding works on UTF-8 bytes, so one letter can give two escapes.
  EXPECT_EQ(apiPathSegment(QStringLiteral("é")), "%C3%A9");
}

TEST(ApiPathSegment, RefusesIdsThatNameAnotherResource) {
  for (const char* id : {"", ".", ".."}) {
    EXPECT_THROW(apiPathSegment(QString::fromLatin1(id)), std::invalid_argument) << id;
  }
}

}  // namespace
}  // namespace morvane
