/*
 * Blends numbers, colours and margins, the last two part by part through the function for numbers.
 */
#include "toolkit/ui/theme/lerp.h"

#include <algorithm>
#include <cmath>

namespace toolkit::ui {

// t is not clamped: from 10 to 20, t = 1.5 gives 25.
double lerp(double a, double b, double t) { return a + (b - a) * t; }

QColor lerp(const QColor& a, const QColor& b, double t) {
  // The ends exactly, finer than 8 bits included.
  if (t <= 0) return a;
  if (t >= 1) return b;
  const auto channel = [t](int from, int to) {
    // Rounds instead of cutting off: 0 to 255 at t = 0.5 is 127.5, which becomes 128.
    return std::clamp(int(std::lround(lerp(from, to, t))), 0, 255);
  };
  const QColor from = a.toRgb();
  const QColor to = b.toRgb();
  return QColor(channel(from.red(), to.red()), channel(from.green(), to.green()),
                channel(from.blue(), to.blue()), channel(from.alpha(), to.alpha()));
}

QMarginsF lerp(const QMarginsF& a, const QMarginsF& b, double t) {
  return QMarginsF(lerp(a.left(), b.left(), t), lerp(a.top(), b.top(), t), lerp(a.right(), b.right(), t),
                   lerp(a.bottom(), b.bottom(), t));
}

}  // namespace toolkit::ui
