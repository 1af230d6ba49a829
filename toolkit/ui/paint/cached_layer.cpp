/*
 * Decides whether a stored picture can stand in for drawing, and if so draws it once into a pixmap
 * and blits that from then on. Other painters, and empty sizes, go straight to the draw callback.
 */
#include "toolkit/ui/paint/cached_layer.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPixmap>
#include <QPixmapCache>
#include <cmath>

namespace toolkit::ui {
namespace {

double ratioOf(const QPainter& painter) { return painter.device() ? painter.device()->devicePixelRatioF() : 1.0; }

}  // namespace

bool blitsExactly(const QPainter& painter) {
  const QPaintEngine* engine = painter.paintEngine();
  if (!engine || engine->type() != QPaintEngine::Raster) return false;
  if (painter.compositionMode() != QPainter::CompositionMode_SourceOver) return false;
  const QTransform device = painter.deviceTransform();
  const double ratio = ratioOf(painter);
  // The device transform includes the pixel ratio, so an otherwise unscaled painter at ratio 2 has
  // 2 in both places.
  return device.type() <= QTransform::TxScale && qFuzzyCompare(device.m11(), ratio) &&
         qFuzzyCompare(device.m22(), ratio);
}

void paintCachedLayer(QPainter& painter, const QString& key, QSizeF size,
                      const std::function<void(QPainter&)>& draw) {
  if (!blitsExactly(painter) || size.isEmpty()) {
    draw(painter);
    return;
  }
  const double ratio = ratioOf(painter);
  const QString cacheKey = QStringLiteral("toolkit.ui.layer:%1@%2").arg(key).arg(ratio);
  QPixmap picture;
  if (!QPixmapCache::find(cacheKey, &picture)) {
    // Rounded up so that a fractional edge is not cut off: 100.5 at ratio 1 needs 101 pixels.
    picture = QPixmap(QSize(int(std::ceil(size.width() * ratio)), int(std::ceil(size.height() * ratio))));
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    {
      // This painter starts with default settings, so draw must set its own pen, brush and hints.
      QPainter layer(&picture);
      draw(layer);
    }
    QPixmapCache::insert(cacheKey, picture);
  }
  painter.save();
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter.drawPixmap(QPointF(0, 0), picture);
  painter.restore();
}

}  // namespace toolkit::ui
