/*
 * Draws the score ring in two strokes, the track circle first and the arc over it, centred in the
 * given size. A width of 16 or less leaves no radius and draws nothing.
 */
#include "app/privacy/score_ring_painter.h"

#include <QPen>
#include <algorithm>

namespace morvane {

void ScoreRingPainter::paint(QPainter& painter, QSizeF size) const {
  const QPointF centre(size.width() / 2, size.height() / 2);
  const double radius = size.width() / 2 - kInset;
  if (radius <= 0) return;
  const QRectF square(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);

  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(trackColour, kStroke));
  painter.drawEllipse(square);

  // Progress outside 0..1 is clamped. For 0.25 the span is 0.25 * 360 * 16 = 1440 sixteenths,
  // negated to run clockwise.
  const double turn = std::clamp(progress, 0.0, 1.0);
  if (turn > 0) {
    painter.setPen(QPen(colour, kStroke, Qt::SolidLine, Qt::RoundCap));
    // Qt counts sixteenths of a degree, counter-clockwise from three o'clock.
    painter.drawArc(square, 90 * 16, -int(std::lround(turn * 360 * 16)));
  }
  painter.restore();
}

}  // namespace morvane
