/*
 * Turns a list of samples into a smooth curve scaled to the canvas, and paints it as a glowing
 * strip with a white dot at the last sample. paint checks the sample count before it calls line,
 * which places each sample through y; the dot uses y too, so it sits exactly on the curve's end.
 */
#include "app/speedtest/speed_chart_painter.h"

#include <QPainter>
#include <algorithm>

#include "app/speedtest/colour_opacity.h"
#include "toolkit/ui/paint/blurred_disc.h"
#include "toolkit/ui/paint/graph_strip.h"

namespace morvane {
// Needs at least one sample, as the maximum is dereferenced. With a largest sample of 20 and a
// height of 96, 20 lands at about 17.2 and 0 at 92.
double SpeedChartPainter::y(double sample, QSizeF size) const {
  const double top = std::max(*std::max_element(samples.begin(), samples.end()), 1.0) * 1.15;
  return size.height() - sample / top * (size.height() - 10) - 4;
}

// Needs two samples or more, as x divides by n - 1. Both control points lie halfway across, one at
// each sample's height, so every piece leaves and arrives level and stays between its two samples.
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
  // The line runs from the left edge to the right one, where its round caps
  // would be cut off: the glow and the line follow the flattened curve.
  toolkit::ui::paintGraphStrip(painter, size,
                               {.line = line(size).toSubpathPolygons().value(0),
                                .fillTop = colourAtOpacity(first, 0.35),
                                .fillBottom = colourAtOpacity(second, 0.02),
                                .lineLeft = first,
                                .lineRight = second,
                                .strokes = {{.width = 3, .sigma = 4}, {.width = 2, .sigma = 0}}});

  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  const QPointF end(size.width(), y(samples.back(), size));
  toolkit::ui::paintBlurredDisc(painter, end, 7, 6, colourAtOpacity(second, 0.5));
  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::white);
  painter.drawEllipse(end, 3.0, 3.0);
  painter.restore();
}

}  // namespace morvane
