#pragma once

#include <QColor>
#include <QMarginsF>

namespace toolkit::ui {

// Linear interpolation from a (t = 0) to b (t = 1), for the cross-fade of
// themes.
double lerp(double a, double b, double t);
// Per channel (red, green, blue, alpha), in 8-bit sRGB.
QColor lerp(const QColor& a, const QColor& b, double t);
QMarginsF lerp(const QMarginsF& a, const QMarginsF& b, double t);

}  // namespace toolkit::ui
