/*
 * Checks gaugeFraction at marks, between them and outside the scale, NaN included.
 */
#include "app/speedtest/gauge_fraction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace morvane {
namespace {

TEST(GaugeFraction, MapsRatesOntoNineEqualSegments) {
  struct Case {
    double mbps;
    double fraction;
  };
  // 0.5 and 75 lie halfway along their segments, 0 to 1 and 50 to 100; 5000 stops at the end of
  // the dial.
  for (const Case c : {Case{0, 0}, Case{0.5, 0.5 / 9}, Case{1, 1.0 / 9}, Case{5, 2.0 / 9}, Case{10, 3.0 / 9},
                       Case{75, 5.5 / 9}, Case{100, 6.0 / 9}, Case{1000, 1}, Case{5000, 1}, Case{-3, 0},
                       Case{std::numeric_limits<double>::quiet_NaN(), 0}}) {
    EXPECT_NEAR(gaugeFraction(c.mbps), c.fraction, 1e-12) << c.mbps;
  }
}

}  // namespace
}  // namespace morvane
