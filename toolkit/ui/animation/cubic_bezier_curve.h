#pragma once

namespace toolkit::ui {

// An easing curve given by the control points (x1, y1) and (x2, y2) of a cubic
// Bezier from (0, 0) to (1, 1), as in CSS. transform() solves x(s) = t with a
// solver accurate to 1e-7 (QEasingCurve's Bezier is good to about 1e-3 only),
// gives exactly 0 at 0 and 1 at 1, and may leave 0..1 in between when y1 or y2
// does (overshooting curves). x1 and x2 must lie in 0..1.
class CubicBezierCurve {
 public:
  constexpr CubicBezierCurve(double x1, double y1, double x2, double y2)
      : x1_(x1), y1_(y1), x2_(x2), y2_(y2) {}

  double transform(double t) const;

  constexpr double x1() const { return x1_; }
  constexpr double y1() const { return y1_; }
  constexpr double x2() const { return x2_; }
  constexpr double y2() const { return y2_; }
  constexpr bool operator==(const CubicBezierCurve&) const = default;

 private:
  double x1_, y1_, x2_, y2_;
};

// The usual curves.
namespace curves {
inline constexpr CubicBezierCurve linear{0.0, 0.0, 1.0, 1.0};
inline constexpr CubicBezierCurve ease{0.25, 0.1, 0.25, 1.0};
inline constexpr CubicBezierCurve easeIn{0.42, 0.0, 1.0, 1.0};
inline constexpr CubicBezierCurve easeOut{0.0, 0.0, 0.58, 1.0};
inline constexpr CubicBezierCurve easeInOut{0.42, 0.0, 0.58, 1.0};
inline constexpr CubicBezierCurve fastOutSlowIn{0.4, 0.0, 0.2, 1.0};
inline constexpr CubicBezierCurve easeOutCubic{0.215, 0.61, 0.355, 1.0};
inline constexpr CubicBezierCurve easeInOutCubic{0.645, 0.045, 0.355, 1.0};
// Overshoots 1 a little before it settles.
inline constexpr CubicBezierCurve easeOutBack{0.175, 0.885, 0.32, 1.275};
}  // namespace curves

}  // namespace toolkit::ui
