#pragma once

#include <QColor>
#include <QConicalGradient>
#include <QPainterPath>
#include <QPointF>
#include <numbers>

namespace morvane {

// Angles here are radians, clockwise from the positive x axis (y points
// down), as the ring and its decorations are laid out.

inline constexpr double kTurn = 2 * std::numbers::pi;

QPointF pointOnCircle(QPointF centre, double radius, double angle);

// The arc of the circle from start running clockwise over sweep.
QPainterPath arcPath(QPointF centre, double radius, double start, double sweep);

// The wedge from the centre between two angles, clockwise from `from` to
// `to` (at most a full turn), reaching out to radius.
QPainterPath wedgePath(QPointF centre, double radius, double from, double to);

// A sweep gradient: clockwise from start (colour `from`) to end (colour `to`)
// around the centre, clamped outside that range; the angles outside it take
// the colour of the nearer end, so the round caps of an arc shaded by it
// carry their end's colour.
QConicalGradient sweepGradient(QPointF centre, double start, double end, const QColor& from, const QColor& to);

// The colour with its opacity replaced (0..1).
QColor withOpacity(const QColor& colour, double opacity);
// The colour with its alpha channel replaced (0..255).
QColor withAlpha(const QColor& colour, int alpha);

double degrees(double radians);
double radians(double degrees);

}  // namespace morvane
