/*
 * Samples a sum of two sines into a path and hands it to paintGraphStrip() with the colours of its
 * fill and stroke. The amplitude drives both the height and the number of waves, while the phase
 * only shifts the sines.
 */
#include "app/connection/visuals/wave_painter.h"

#include <QPainter>
#include <cmath>
#include <numbers>

#include "app/connection/visuals/ring_geometry.h"
#include "toolkit/ui/paint/graph_strip.h"

namespace morvane {
namespace {
const QColor kGreen(0x00, 0xFF, 0x87);
constexpr double kStep = 2;
}  // namespace

// From 0.38 x 0.22 = 0.0836 of the height at amplitude 0, so that an idle wave still moves, up to
// 0.38 at amplitude 1.
double WavePainter::mainAmplitude(double height) const { return 0.38 * height * (0.78 * amplitude + 0.22); }

double WavePainter::cycles() const { return amplitude * 4 + 2.5; }

QPainterPath WavePainter::line(QSizeF size) const {
  constexpr double pi = std::numbers::pi;
  const double w = size.width();
  const double h = size.height();
  const double m = mainAmplitude(h);
  const double n = cycles();
  QPainterPath path;
  for (double x = 0; x <= w; x += kStep) {
    const double u = x / w * n;
    // The two sines together swing at most 1.3 m, which is 0.494 of the height at full amplitude,
    // so the line's centre stays inside the strip.
    const double y = 0.5 * h + m * std::sin(2 * pi * u + 2 * pi * phase) + 0.3 * m * std::sin(4 * pi * u - 3 * pi * phase);
    if (x == 0) {
      path.moveTo(x, y);
    } else {
      path.lineTo(x, y);
    }
  }
  return path;
}

void WavePainter::paint(QPainter& painter, QSizeF size) const {
  // line() divides by the width, so an empty strip must stop here.
  if (size.width() <= 0 || size.height() <= 0) return;
  // The line's ends lie on the strip's edges, where its round caps would be cut off.
  toolkit::ui::paintGraphStrip(painter, size,
                               {.line = line(size).toSubpathPolygons().value(0),
                                .fillTop = withOpacity(kGreen, 0.22),
                                .fillBottom = withOpacity(kGreen, 0),
                                .lineLeft = kGreen,
                                .lineRight = kGreen,
                                .strokes = {{.width = 2, .sigma = 1}}});
}

}  // namespace morvane
