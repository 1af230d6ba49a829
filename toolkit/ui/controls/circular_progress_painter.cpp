/*
 * Paints a progress ring from plain values, without a widget or a clock. paint() fits a square
 * into the given size and draws the track, then either an arc from the top for a value or the arc
 * that indeterminateArc() works out from the phase. Angles run clockwise from the top until
 * drawArc() converts them for Qt.
 */
#include "toolkit/ui/controls/circular_progress_painter.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "toolkit/ui/animation/cubic_bezier_curve.h"

namespace toolkit::ui {
namespace {

// Four strokes a cycle; in each the head runs 270 degrees ahead, then the
// tail catches up, and the whole turns twice a cycle.
constexpr int kStrokesPerCycle = 4;
constexpr double kStrokeDegrees = 270;
constexpr double kTurnsPerCycle = 2;
constexpr double kMinimumSweep = 5;

void drawArc(QPainter& painter, const QRectF& box, double startFromTop, double sweepClockwise) {
  // Qt counts from three o'clock, counter-clockwise, in sixteenths.
  const int start = int(std::lround((90 - startFromTop) * 16));
  const int span = int(std::lround(-sweepClockwise * 16));
  painter.drawArc(box, start, span);
}

}  // namespace

CircularProgressPainter::Arc CircularProgressPainter::indeterminateArc(double phase) {
  const double cycle = phase - std::floor(phase);
  const double strokes = cycle * kStrokesPerCycle;
  const double stroke = std::floor(strokes);
  const double within = strokes - stroke;
  const double head = curves::fastOutSlowIn.transform(std::clamp(within / 0.5, 0.0, 1.0));
  const double tail = curves::fastOutSlowIn.transform(std::clamp((within - 0.5) / 0.5, 0.0, 1.0));
  // Each finished stroke moves the base on by 270 degrees, just where the tail ended, so strokes
  // join without a jump. A cycle adds up to 4 * 270 + 720 = 1800 degrees, five whole turns, so it
  // also wraps smoothly. Phase 0.125 is half way through stroke 0: head 1, tail 0, start 90, sweep
  // 275.
  const double base = stroke * kStrokeDegrees + cycle * 360 * kTurnsPerCycle;
  return {.start = base + tail * kStrokeDegrees,
          .sweep = (head - tail) * kStrokeDegrees + kMinimumSweep};
}

void CircularProgressPainter::paint(QPainter& painter, QSizeF size) const {
  const double side = std::min(size.width(), size.height());
  // With no more room than the stroke is wide, the inset box below would be empty or negative.
  if (side <= strokeWidth) return;
  const QRectF box((size.width() - side) / 2 + strokeWidth / 2,
                   (size.height() - side) / 2 + strokeWidth / 2, side - strokeWidth,
                   side - strokeWidth);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setBrush(Qt::NoBrush);
  if (trackColour.alpha() > 0) {
    painter.setPen(QPen(trackColour, strokeWidth, Qt::SolidLine, Qt::FlatCap));
    painter.drawEllipse(box);
  }
  painter.setPen(QPen(colour, strokeWidth, Qt::SolidLine, Qt::RoundCap));
  if (value) {
    // A value outside 0 to 1 is clamped, and at 0 no arc is drawn, not even its round caps.
    const double fraction = std::clamp(*value, 0.0, 1.0);
    if (fraction > 0) drawArc(painter, box, 0, fraction * 360);
  } else {
    const Arc arc = indeterminateArc(phase);
    drawArc(painter, box, arc.start, arc.sweep);
  }
  painter.restore();
}

}  // namespace toolkit::ui
