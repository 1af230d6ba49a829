/*
 * Compares the curve solver with points worked out directly from the Bezier definition. The tests
 * pick s, compute x and y from it, and expect transform(x) to give y, so the reference needs no
 * solver of its own.
 */
#include "toolkit/ui/animation/cubic_bezier_curve.h"

#include <gtest/gtest.h>

#include <cmath>

namespace toolkit::ui {
namespace {

// The curve's point at parameter s, straight from the Bezier definition.
struct Point {
  double x, y;
};
Point bezier(const CubicBezierCurve& curve, double s) {
  const double u = 1 - s;
  // The start point (0, 0) adds nothing and the end point (1, 1) leaves s^3. At s = 0.5 the
  // weights are 0.375, 0.375 and 0.125.
  const auto at = [&](double p1, double p2) { return 3 * u * u * s * p1 + 3 * u * s * s * p2 + s * s * s; };
  return {at(curve.x1(), curve.x2()), at(curve.y1(), curve.y2())};
}

class CurveTest : public testing::TestWithParam<CubicBezierCurve> {};

TEST_P(CurveTest, EndsExactlyAndFollowsTheBezierTo1e7) {
  const CubicBezierCurve curve = GetParam();
  EXPECT_EQ(curve.transform(0), 0.0);
  EXPECT_EQ(curve.transform(1), 1.0);
  for (int i = 1; i < 1000; ++i) {
    const Point point = bezier(curve, i / 1000.0);
    EXPECT_NEAR(curve.transform(point.x), point.y, 1e-7) << "s = " << i / 1000.0;
  }
}

// The last two are hard for Newton steps: with x1 = 1, x2 = 0 the slope of x is zero at s = 0.5,
// and with x1 = 0, x2 = 1 it is zero at both ends.
INSTANTIATE_TEST_SUITE_P(NamedAndSteep, CurveTest,
                         testing::Values(curves::linear, curves::ease, curves::easeIn, curves::easeOut,
                                         curves::easeInOut, curves::fastOutSlowIn, curves::easeInOutCubic,
                                         curves::easeOutBack, CubicBezierCurve(1, 0, 0, 1),
                                         CubicBezierCurve(0, 1, 1, 0)));

TEST(CubicBezierCurve, OvershootingCurveRisesAbove1AndEndsAt1) {
  const CubicBezierCurve curve(0.175, 0.885, 0.32, 1.275);
  double highest = 0;
  for (int i = 0; i <= 1000; ++i) highest = std::max(highest, curve.transform(i / 1000.0));
  EXPECT_GT(highest, 1.05);
  EXPECT_EQ(curve.transform(1), 1.0);
  EXPECT_EQ(curve.transform(1.5), 1.0);
}

TEST(CubicBezierCurve, LinearIsTheIdentity) {
  for (double t : {0.1, 0.25, 1.0 / 3, 0.9}) EXPECT_EQ(curves::linear.transform(t), t);
}

}  // namespace
}  // namespace toolkit::ui
