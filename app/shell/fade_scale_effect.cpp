/*
 * Paints a widget as a faded, scaled picture, asking for both values anew on each paint.
 */
#include "app/shell/fade_scale_effect.h"

#include <QPainter>
#include <algorithm>

namespace morvane {

FadeScaleEffect::FadeScaleEffect(Value opacity, Value scale, double maxScale, QObject* parent)
    : QGraphicsEffect(parent), opacity_(std::move(opacity)), scale_(std::move(scale)), maxScale_(maxScale) {}

QRectF FadeScaleEffect::boundingRectFor(const QRectF& rect) const {
  // Never smaller than the widget itself: a maximum of 1.2 turns 100x50 into 120x60 about the same
  // centre, while 0.5 keeps 100x50.
  const double grow = std::max(1.0, maxScale_);
  const QSizeF size = rect.size() * grow;
  return QRectF(rect.center() - QPointF(size.width(), size.height()) / 2, size);
}

void FadeScaleEffect::draw(QPainter* painter) {
  const double opacity = opacity_();
  const double scale = scale_();
  if (opacity <= 0) return;
  // At rest the source is drawn directly, without a pixmap.
  if (opacity >= 1 && scale == 1) {
    drawSource(painter);
    return;
  }
  QPoint offset;
  const QPixmap picture = sourcePixmap(Qt::LogicalCoordinates, &offset, QGraphicsEffect::NoPad);
  if (picture.isNull()) return;
  const QRectF area(offset, picture.deviceIndependentSize());
  painter->save();
  painter->setOpacity(painter->opacity() * std::min(1.0, opacity));
  painter->setRenderHint(QPainter::SmoothPixmapTransform);
  // Moving the origin to the centre and back keeps the centre fixed while scaling.
  painter->translate(area.center());
  painter->scale(scale, scale);
  painter->translate(-area.center());
  painter->drawPixmap(area.topLeft(), picture);
  painter->restore();
}

}  // namespace morvane
