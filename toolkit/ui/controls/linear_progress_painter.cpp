/*
 * Paints a progress bar from plain values. paint() lays down a rounded track and clips to it, then
 * fills one segment for a value or two moving ones for a phase. Segments are fractions of the
 * width measured from the start edge, and only the fill step turns them into pixels and mirrors
 * them.
 */
#include "toolkit/ui/controls/linear_progress_painter.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "toolkit/ui/animation/cubic_bezier_curve.h"

namespace toolkit::ui {
namespace {

// One cycle is 1800 ms; each edge of each segment moves during its own part
// of it, along its own curve.
constexpr double kCycleMs = 1800;

// Where one edge stands, from 0 to 1: it waits at 0 until beginMs and rests at 1 after lengthMs.
// At phase 0.5, 900 ms in, the first tail is (900 - 333) / 750 = 0.756 through its curve, while
// the first head has already arrived.
double edge(double phase, double beginMs, double lengthMs, const CubicBezierCurve& curve) {
  const double cycle = phase - std::floor(phase);
  const double t = std::clamp((cycle * kCycleMs - beginMs) / lengthMs, 0.0, 1.0);
  return curve.transform(t);
}

constexpr CubicBezierCurve kFirstHead{0.2, 0.0, 0.8, 1.0};
constexpr CubicBezierCurve kFirstTail{0.4, 0.0, 1.0, 1.0};
constexpr CubicBezierCurve kSecondHead{0.0, 0.0, 0.65, 1.0};
constexpr CubicBezierCurve kSecondTail{0.1, 0.0, 0.45, 1.0};

}  // namespace

LinearProgressPainter::Segment LinearProgressPainter::firstIndeterminateSegment(double phase) {
  return {.from = edge(phase, 333, 750, kFirstTail), .to = edge(phase, 0, 750, kFirstHead)};
}

LinearProgressPainter::Segment LinearProgressPainter::secondIndeterminateSegment(double phase) {
  // The tail ends at 1267 + 533 = 1800 ms, exactly the end of the cycle, so the bar is empty when
  // the phase wraps.
  return {.from = edge(phase, 1267, 533, kSecondTail), .to = edge(phase, 1000, 567, kSecondHead)};
}

void LinearProgressPainter::paint(QPainter& painter, QSizeF size) const {
  const double width = size.width();
  const double height = size.height();
  if (width <= 0 || height <= 0) return;
  const double radius = height / 2;
  QPainterPath track;
  track.addRoundedRect(QRectF(0, 0, width, height), radius, radius);

  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.fillPath(track, trackColour);
  // Keeps a bar near either end inside the track's rounded corners.
  painter.setClipPath(track);
  auto fill = [&](Segment segment) {
    segment.from = std::clamp(segment.from, 0.0, 1.0);
    segment.to = std::clamp(segment.to, 0.0, 1.0);
    if (segment.isEmpty()) return;
    // Right to left mirrors the segment: 0.2 to 0.5 of a 100 px bar covers 50 to 80 instead of 20
    // to 50.
    const double left = rightToLeft ? width * (1 - segment.to) : width * segment.from;
    const double length = width * (segment.to - segment.from);
    QPainterPath bar;
    bar.addRoundedRect(QRectF(left, 0, length, height), radius, radius);
    painter.fillPath(bar, colour);
  };
  if (value) {
    fill({.from = 0, .to = *value});
  } else {
    fill(firstIndeterminateSegment(phase));
    fill(secondIndeterminateSegment(phase));
  }
  painter.restore();
}

}  // namespace toolkit::ui
