/*
 * Turns the ring's clockwise radians into Qt's arcs, wedges and conical gradients, and replaces
 * the alpha of colours. Qt's degrees grow the other way, so the angles and sweeps handed to it
 * pass through qtDegrees(), which flips their sign. pointOnCircle() needs no flip, because y
 * already points down.
 */
#include "app/connection/visuals/ring_geometry.h"

#include <QRectF>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace morvane {
namespace {

QRectF square(QPointF centre, double radius) { return {centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius}; }

// Qt counts degrees counter-clockwise on screen.
double qtDegrees(double clockwiseRadians) { return -degrees(clockwiseRadians); }

}  // namespace

double degrees(double radians) { return radians * 180 / std::numbers::pi; }
double radians(double degrees) { return degrees * std::numbers::pi / 180; }

QPointF pointOnCircle(QPointF centre, double radius, double angle) {
  return centre + QPointF(radius * std::cos(angle), radius * std::sin(angle));
}

QPainterPath arcPath(QPointF centre, double radius, double start, double sweep) {
  QPainterPath path;
  // Without this move arcTo() would first draw a line from the path's origin to the arc.
  path.arcMoveTo(square(centre, radius), qtDegrees(start));
  path.arcTo(square(centre, radius), qtDegrees(start), qtDegrees(sweep));
  return path;
}

QPainterPath wedgePath(QPointF centre, double radius, double from, double to) {
  QPainterPath path(centre);
  // arcTo() joins the centre to the arc's start by a line; closing the subpath adds the other
  // straight edge.
  path.arcTo(square(centre, radius), qtDegrees(from), qtDegrees(std::min(to - from, kTurn)));
  path.closeSubpath();
  return path;
}

QConicalGradient sweepGradient(QPointF centre, double start, double end, const QColor& from, const QColor& to) {
  // Qt's conical gradient runs counter-clockwise from its angle: start it at
  // the end angle, so that 0 is `to` and the share of the sweep is `from`.
  const double sweep = std::clamp(end - start, 0.0, kTurn);
  // For start 0 and end a quarter turn this is -90, made 270 below; the share is then 0.25 and the
  // gap's middle 0.625.
  double startDegrees = std::fmod(qtDegrees(end), 360.0);
  if (startDegrees < 0) startDegrees += 360;
  QConicalGradient gradient(centre, startDegrees);
  const double share = sweep / kTurn;
  gradient.setColorAt(0, to);
  gradient.setColorAt(share, from);
  if (share < 1) {
    const double middle = share + (1 - share) / 2;
    // The gap is split at its middle: the half beside the start holds `from`, then `to` takes over
    // one double further on, with no visible blend.
    gradient.setColorAt(middle, from);
    gradient.setColorAt(std::nextafter(middle, 1.0), to);
    gradient.setColorAt(1, to);
  }
  return gradient;
}

QColor withOpacity(const QColor& colour, double opacity) {
  QColor result = colour;
  result.setAlpha(int(std::lround(std::clamp(opacity, 0.0, 1.0) * 255)));
  return result;
}

QColor withAlpha(const QColor& colour, int alpha) {
  QColor result = colour;
  result.setAlpha(std::clamp(alpha, 0, 255));
  return result;
}

}  // namespace morvane
