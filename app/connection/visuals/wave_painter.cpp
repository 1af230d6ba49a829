#include "app/connection/visuals/wave_painter.h"

#include <QLinearGradient>
#include <QPainter>
#include <cmath>
#include <numbers>

#include "app/connection/visuals/ring_geometry.h"
#include "toolkit/ui/paint/soft_stroke.h"

namespace morvane {
namespace {
const QColor kGreen(0x00, 0xFF, 0x87);
constexpr double kStep = 2;
}  // namespace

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
  if (size.width() <= 0 || size.height() <= 0) return;
  const QPainterPath stroke = line(size);
  QPainterPath fill;
  fill.moveTo(0, size.height());
  for (int i = 0; i < stroke.elementCount(); ++i) fill.lineTo(stroke.elementAt(i));
  fill.lineTo(size.width(), size.height());
  fill.closeSubpath();

  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  QLinearGradient fade(0, 0, 0, size.height());
  fade.setColorAt(0, withOpacity(kGreen, 0.22));
  fade.setColorAt(1, withOpacity(kGreen, 0));
  painter.fillPath(fill, fade);
  // The line's ends lie on the strip's edges, where its round caps would be cut off.
  toolkit::ui::paintSoftPolyline(painter, stroke.toSubpathPolygons().value(0), 2, 1, kGreen);
  painter.restore();
}

}  // namespace morvane
