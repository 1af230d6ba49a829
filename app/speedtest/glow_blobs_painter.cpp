#include "app/speedtest/glow_blobs_painter.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <numbers>

#include "toolkit/ui/paint/blurred_mask_cache.h"
#include "toolkit/ui/paint/cached_layer.h"

namespace morvane {
namespace {

// A blurred blob is as smooth as its blur: its mask is kept at a quarter of
// the pixels and drawn enlarged.
constexpr double kBlurredRatio = 0.25;

QColor atOpacity(QColor colour, double opacity) {
  colour.setAlpha(int(std::lround(opacity * 255)));
  return colour;
}

QRadialGradient blobGradient(QPointF centre, double radius, QColor colour) {
  QColor rim = colour;
  rim.setAlpha(0);
  QRadialGradient gradient(centre, radius);
  gradient.setColorAt(0, colour);
  gradient.setColorAt(1, rim);
  return gradient;
}

void fillBlob(QPainter& painter, QPointF centre, double radius, const QColor& colour, double opacity) {
  painter.setPen(Qt::NoPen);
  painter.setBrush(blobGradient(centre, radius, atOpacity(colour, opacity)));
  painter.drawEllipse(centre, radius, radius);
}

void paintBlurredBlob(QPainter& painter, QPointF centre, double radius, const QColor& colour, double opacity,
                      double sigma) {
  QPainterPath disc;
  disc.addEllipse(QPointF(0, 0), radius, radius);
  const toolkit::ui::BlurredMask mask = toolkit::ui::BlurredMaskCache::tinted(
      disc, blobGradient(QPointF(0, 0), radius, Qt::black), sigma, kBlurredRatio, atOpacity(colour, opacity));
  painter.save();
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  // Enlarged by hand: a pixmap's own ratio below 1 is not.
  painter.drawPixmap(QRectF(centre + mask.origin, QSizeF(mask.pixmap.size()) / kBlurredRatio), mask.pixmap,
                     QRectF(mask.pixmap.rect()));
  painter.restore();
}

// A blob only moves: its picture is drawn once per colour and radius and
// blitted with its centre on the nearest device pixel. The gradient changes
// by less than a level over half a pixel, so nothing of the move shows.
void paintBlob(QPainter& painter, QPointF centre, double radius, const QColor& colour, double opacity, double sigma) {
  if (sigma > 0) {
    paintBlurredBlob(painter, centre, radius, colour, opacity, sigma);
    return;
  }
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
  paintBlob(painter, {w * (0.5 + 0.08 * s), h * 0.32}, 280, colour, 0.14, blurSigma);
  paintBlob(painter, {w * (0.14 - 0.05 * s), h * 0.82}, 210, QColor(0x63, 0x66, 0xF1), 0.07, blurSigma);
  paintBlob(painter, {w * (0.9 + 0.04 * s), h * 0.16}, 190, QColor(0x22, 0xD3, 0xEE), 0.05, blurSigma);
  painter.restore();
}

}  // namespace morvane
