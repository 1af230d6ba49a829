#include "app/speedtest/glow_blobs_painter.h"

#include <QPainter>
#include <QRadialGradient>
#include <cmath>
#include <numbers>

#include "toolkit/ui/paint/cached_layer.h"

namespace morvane {
namespace {

void fillBlob(QPainter& painter, QPointF centre, double radius, QColor colour, double opacity) {
  QColor rim = colour;
  rim.setAlpha(0);
  colour.setAlpha(int(std::lround(opacity * 255)));
  QRadialGradient gradient(centre, radius);
  gradient.setColorAt(0, colour);
  gradient.setColorAt(1, rim);
  painter.setPen(Qt::NoPen);
  painter.setBrush(gradient);
  painter.drawEllipse(centre, radius, radius);
}

// A blob only moves: its picture is drawn once per colour and radius and
// blitted with its centre on the nearest device pixel. The gradient changes
// by less than a level over half a pixel, so nothing of the move shows.
void paintBlob(QPainter& painter, QPointF centre, double radius, const QColor& colour, double opacity) {
  if (!toolkit::ui::blitsExactly(painter)) {
    fillBlob(painter, centre, radius, colour, opacity);
    return;
  }
  const QTransform device = painter.deviceTransform();
  const QPointF onDevice = device.map(centre);
  const QPointF snapped = device.inverted().map(QPointF(std::round(onDevice.x()), std::round(onDevice.y())));
  const QString key = QStringLiteral("morvane.blob:%1/%2/%3")
                          .arg(radius)
                          .arg(QString::number(colour.rgba64(), 16))
                          .arg(opacity);
  painter.save();
  painter.translate(snapped - QPointF(radius, radius));
  toolkit::ui::paintCachedLayer(painter, key, QSizeF(2 * radius, 2 * radius), [&](QPainter& layer) {
    layer.setRenderHint(QPainter::Antialiasing);
    fillBlob(layer, QPointF(radius, radius), radius, colour, opacity);
  });
  painter.restore();
}

}  // namespace

void GlowBlobsPainter::paint(QPainter& painter, QSizeF size) const {
  const double s = std::sin(spin * 2 * std::numbers::pi);
  const double w = size.width();
  const double h = size.height();
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  paintBlob(painter, {w * (0.5 + 0.08 * s), h * 0.32}, 280, colour, 0.14);
  paintBlob(painter, {w * (0.14 - 0.05 * s), h * 0.82}, 210, QColor(0x63, 0x66, 0xF1), 0.07);
  paintBlob(painter, {w * (0.9 + 0.04 * s), h * 0.16}, 190, QColor(0x22, 0xD3, 0xEE), 0.05);
  painter.restore();
}

}  // namespace morvane
