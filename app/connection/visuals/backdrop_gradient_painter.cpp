#include "app/connection/visuals/backdrop_gradient_painter.h"

#include <QPainter>
#include <QRadialGradient>
#include <algorithm>

#include "app/connection/visuals/ring_geometry.h"

namespace morvane {
namespace {

// Centre (x, y) with -1 and 1 at the canvas's edges, radius in shares of its
// shorter side.
void fillGlow(QPainter& painter, QSizeF size, double x, double y, double radius, const QColor& colour,
              double opacity) {
  const QPointF centre((x + 1) / 2 * size.width(), (y + 1) / 2 * size.height());
  QRadialGradient gradient(centre, radius * std::min(size.width(), size.height()));
  gradient.setColorAt(0, withOpacity(colour, opacity));
  gradient.setColorAt(1, withAlpha(colour, 0));
  painter.fillRect(QRectF(QPointF(0, 0), size), gradient);
}

}  // namespace

void BackdropGradientPainter::paint(QPainter& painter, QSizeF size) const {
  fillGlow(painter, size, -0.8, -0.8, 0.9, QColor(0x00, 0xF0, 0xFF), 0.05);
  fillGlow(painter, size, 0.8, 0.9, 0.7, QColor(0x7B, 0x2F, 0xFF), 0.06);
}

}  // namespace morvane
