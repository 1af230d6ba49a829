#include "toolkit/ui/paint/blurred_disc.h"

#include <QPainterPath>
#include <cmath>

#include "toolkit/ui/paint/blurred_mask_cache.h"

namespace toolkit::ui {
namespace {
constexpr double kRadiusSteps = 8;  // per pixel
}  // namespace

void paintBlurredDisc(QPainter& painter, QPointF centre, double radius, double sigma, const QColor& colour) {
  const double stepped = std::round(radius * kRadiusSteps) / kRadiusSteps;
  if (stepped <= 0 || colour.alpha() == 0) return;
  QPainterPath disc;
  disc.addEllipse(QPointF(0, 0), stepped, stepped);
  QColor opaque = colour;
  opaque.setAlpha(255);
  painter.save();
  painter.translate(centre);
  painter.setOpacity(painter.opacity() * colour.alphaF());
  BlurredMaskCache::paint(painter, disc, Qt::NoPen, sigma, opaque);
  painter.restore();
}

}  // namespace toolkit::ui
