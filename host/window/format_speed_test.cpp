/*
 * Pins the unit limits and rounding of FormatSpeed, with rates on both sides of 1024 and 1048576.
 */
#include "host/window/format_speed.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace morvane::host {
namespace {

TEST(FormatSpeedTest, PicksTheUnitAndPrecisionByTheRate) {
  struct Case {
    std::int64_t rate;
    std::u16string expected;
  };
  // 1048575 is still below the MB limit, and 1023.999 rounds to "1024" without decimals. The
  // largest rate becomes 2^63 as a double, and 2^63 / 2^20 = 8796093022208.
  const Case cases[] = {
      {-5, u"0 B/s"},          {std::numeric_limits<std::int64_t>::min(), u"0 B/s"},
      {0, u"0 B/s"},           {1023, u"1023 B/s"},
      {1024, u"1 KB/s"},       {1536 + 512, u"2 KB/s"},
      {1048575, u"1024 KB/s"}, {1048576, u"1.0 MB/s"},
      {1572864, u"1.5 MB/s"},  {std::numeric_limits<std::int64_t>::max(), u"8796093022208.0 MB/s"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatSpeed(c.rate), c.expected) << c.rate;
}

TEST(FormatSpeedTest, FitsThirtyOneUnits) {
  EXPECT_LE(FormatSpeed(std::numeric_limits<std::int64_t>::max()).size(), 31u);
}

}  // namespace
}  // namespace morvane::host
