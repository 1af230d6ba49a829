#include "app/speedtest/glow_blobs_painter.h"

#include <QPainter>
#include <QRadialGradient>
#include <cmath>
#include <numbers>

namespace morvane {
namespace {

void paintBlob(QPainter& painter, QPointF centre, double radius, QColor colour, double opacity) {
  QColor rim = colour;
  rim.setAlpha(0);
  colour.setAlpha(int(std::lround(opacity * 255)));
  QRadialGradient gradient(centre, radius);
  gradient.setColorAt(0, colour);
  gradient.setColorAt(1, rim);
  painter.setBrush(gradient);
  painter.drawEllipse(centre, radius, radius);
}

}  // namespace

void GlowBlobsPainter::paint(QPainter& painter, QSizeF size) const {
  const double s = std::sin(spin * 2 * std::numbers::pi);
  const double w = size.width();
  const double h = size.height();
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  paintBlob(painter, {w * (0.5 + 0.08 * s), h * 0.32}, 280, colour, 0.14);
  paintBlob(painter, {w * (0.14 - 0.05 * s), h * 0.82}, 210, QColor(0x63, 0x66, 0xF1), 0.07);
  paintBlob(painter, {w * (0.9 + 0.04 * s), h * 0.16}, 190, QColor(0x22, 0xD3, 0xEE), 0.05);
  painter.restore();
}

}  // namespace morvane
