#include "app/speedtest/speed_chart_painter.h"

#include <QLinearGradient>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "toolkit/ui/paint/blurred_disc.h"
#include "toolkit/ui/paint/soft_stroke.h"

namespace morvane {
namespace {

QColor opacity(QColor colour, double value) {
  colour.setAlpha(int(std::lround(value * 255)));
  return colour;
}

}  // namespace

double SpeedChartPainter::y(double sample, QSizeF size) const {
  const double top = std::max(*std::max_element(samples.begin(), samples.end()), 1.0) * 1.15;
  return size.height() - sample / top * (size.height() - 10) - 4;
}

QPainterPath SpeedChartPainter::line(QSizeF size) const {
  const size_t n = samples.size();
  const auto x = [&](size_t i) { return double(i) * size.width() / double(n - 1); };
  QPainterPath path(QPointF(0, y(samples[0], size)));
  for (size_t i = 1; i < n; ++i) {
    const double middle = (x(i - 1) + x(i)) / 2;
    const double from = y(samples[i - 1], size);
    const double to = y(samples[i], size);
    path.cubicTo(middle, from, middle, to, x(i), to);
  }
  return path;
}

void SpeedChartPainter::paint(QPainter& painter, QSizeF size) const {
  if (samples.size() < 2) return;
  const QPainterPath curve = line(size);
  QPainterPath fill = curve;
  fill.lineTo(size.width(), size.height());
  fill.lineTo(0, size.height());
  fill.closeSubpath();

  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  QLinearGradient fade(0, 0, 0, size.height());
  fade.setColorAt(0, opacity(first, 0.35));
  fade.setColorAt(1, opacity(second, 0.02));
  painter.fillPath(fill, fade);

  QLinearGradient across(0, 0, size.width(), 0);
  across.setColorAt(0, first);
  across.setColorAt(1, second);
  // The line runs from the left edge to the right one, where its round caps
  // would be cut off: bands around the flattened curve draw it at a fraction
  // of a stroke's cost.
  const QPolygonF flat = curve.toSubpathPolygons().value(0);
  toolkit::ui::paintSoftPolyline(painter, flat, 3, 4, across);
  toolkit::ui::paintSoftPolyline(painter, flat, 2, 0, across);

  const QPointF end(size.width(), y(samples.back(), size));
  toolkit::ui::paintBlurredDisc(painter, end, 7, 6, opacity(second, 0.5));
  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::white);
  painter.drawEllipse(end, 3.0, 3.0);
  painter.restore();
}

}  // namespace morvane
