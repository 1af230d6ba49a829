#include "toolkit/ui/paint/blurred_disc.h"

#include <QPainterPath>
#include <QPixmap>
#include <cmath>
#include <map>
#include <tuple>

#include "toolkit/ui/paint/blurred_mask_cache.h"

namespace toolkit::ui {
namespace {

constexpr double kRadiusSteps = 8;  // per pixel
// Discs are drawn by the dozen every frame: their tinted masks are kept at
// hand here as well, sparing the mask cache's key (a hash of the shape) per
// draw. Dropped all at once past this many.
constexpr size_t kMostKept = 512;

using Key = std::tuple<long, double, double, QRgb>;

const BlurredMask& tintedDisc(long steps, double sigma, double ratio, const QColor& opaque) {
  static std::map<Key, BlurredMask> kept;
  const Key key{steps, sigma, ratio, opaque.rgb()};
  auto found = kept.find(key);
  if (found != kept.end()) return found->second;
  if (kept.size() >= kMostKept) kept.clear();
  const double radius = double(steps) / kRadiusSteps;
  QPainterPath disc;
  disc.addEllipse(QPointF(0, 0), radius, radius);
  return kept.emplace(key, BlurredMaskCache::tinted(disc, Qt::NoPen, sigma, ratio, opaque)).first->second;
}

}  // namespace

void paintBlurredDisc(QPainter& painter, QPointF centre, double radius, double sigma, const QColor& colour) {
  const long steps = std::lround(radius * kRadiusSteps);
  if (steps <= 0 || colour.alpha() == 0) return;
  QColor opaque = colour;
  opaque.setAlpha(255);
  const double ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
  const BlurredMask& mask = tintedDisc(steps, sigma, ratio, opaque);
  const double opacity = painter.opacity();
  painter.setOpacity(opacity * colour.alphaF());
  // Drawn to the nearest device pixel: the blur hides the half pixel, and a
  // plain blit is several times cheaper than a resampled one.
  painter.drawPixmap(centre + mask.origin, mask.pixmap);
  painter.setOpacity(opacity);
}

}  // namespace toolkit::ui
