#include "toolkit/ui/animation/cubic_bezier_curve.h"

#include <cmath>

namespace toolkit::ui {
namespace {

// One coordinate of the Bezier from 0 to 1 with inner control values p1, p2,
// in the polynomial form a s^3 + b s^2 + c s.
struct Polynomial {
  double a, b, c;

  static Polynomial of(double p1, double p2) {
    const double c = 3 * p1;
    const double b = 3 * (p2 - p1) - c;
    return {1 - c - b, b, c};
  }
  double at(double s) const { return ((a * s + b) * s + c) * s; }
  double slope(double s) const { return (3 * a * s + 2 * b) * s + c; }
};

constexpr double kTolerance = 1e-12;

// The parameter s with x(s) = x; x is monotonic in s because x1, x2 lie in 0..1.
double solve(const Polynomial& x, double target) {
  double s = target;
  for (int i = 0; i < 8; ++i) {
    const double error = x.at(s) - target;
    if (std::abs(error) < kTolerance) return s;
    const double slope = x.slope(s);
    if (std::abs(slope) < 1e-9) break;
    s -= error / slope;
    if (s < 0 || s > 1) break;
  }
  double low = 0, high = 1;
  s = target;
  while (high - low > kTolerance) {
    s = (low + high) / 2;
    if (x.at(s) < target) {
      low = s;
    } else {
      high = s;
    }
  }
  return s;
}

}  // namespace

double CubicBezierCurve::transform(double t) const {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  if (x1_ == y1_ && x2_ == y2_) return t;
  return Polynomial::of(y1_, y2_).at(solve(Polynomial::of(x1_, x2_), t));
}

}  // namespace toolkit::ui
