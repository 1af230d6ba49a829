#include "app/connection/visuals/ring_glow.h"

#include <QPen>
#include <cmath>
#include <numbers>

#include "app/connection/visuals/ring_geometry.h"
#include "toolkit/ui/paint/blurred_mask_cache.h"

namespace morvane {
namespace {

// Where a blurred end stops bending the glow: the angle that the blur's
// reach (3.3 sigma) past the stroke's half width covers seen from the centre.
double endReach(const RingGlow& glow) { return std::asin((glow.width / 2 + 3.3 * glow.sigma) / glow.radius); }

constexpr double kPieceDegrees = 155;
constexpr double kShortSteps = 2;  // per degree
constexpr double kWholeDegrees = 260;

// Draws the tinted mask of a shape given around the origin, turned by
// rotation about the centre. Turned masks are sampled without smoothing: the
// blur leaves no edge for it to show.
void paintPiece(QPainter& painter, QPointF centre, double rotation, const QPainterPath& piece, const QPen& pen,
                double sigma, const QColor& colour) {
  const double ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
  const toolkit::ui::BlurredMask mask = toolkit::ui::BlurredMaskCache::tinted(piece, pen, sigma, ratio, colour);
  painter.save();
  painter.translate(centre);
  if (rotation != 0) painter.rotate(degrees(rotation));
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter.drawPixmap(mask.origin, mask.pixmap);
  painter.restore();
}

}  // namespace

void RingGlow::paint(QPainter& painter, QPointF centre, double start, double sweep, const QColor& colour) const {
  if (sweep <= 0) return;
  const QPen pen(Qt::black, width, Qt::SolidLine, Qt::RoundCap);
  const double shortest = 2 * endReach(*this);
  if (sweep < shortest) {
    const double stepped = std::max(1.0, std::round(degrees(sweep) * kShortSteps)) / kShortSteps;
    paintPiece(painter, centre, start, arcPath({0, 0}, radius, 0, radians(stepped)), pen, sigma, colour);
    return;
  }
  if (sweep >= radians(kWholeDegrees)) {
    // The full bar of a connection, the state the ring spends most time in.
    paintPiece(painter, centre, 0, arcPath({0, 0}, radius, start, sweep), pen, sigma, colour);
    return;
  }
  const double piece = radians(kPieceDegrees);
  const QPainterPath piecePath = arcPath({0, 0}, radius, 0, piece);
  const QPainterPath startPiece = arcPath({0, 0}, radius, start, piece);
  const double middle = start + sweep / 2;
  // Opposite the middle of the arc's gap lies nothing of either piece.
  const double gapMiddle = start - (2 * std::numbers::pi - sweep) / 2;
  const double reach = radius + width + 4 * sigma;

  painter.save();
  painter.setClipPath(wedgePath(centre, reach, gapMiddle, middle), Qt::IntersectClip);
  paintPiece(painter, centre, 0, startPiece, pen, sigma, colour);
  painter.restore();

  painter.save();
  painter.setClipPath(wedgePath(centre, reach, middle, gapMiddle + 2 * std::numbers::pi), Qt::IntersectClip);
  paintPiece(painter, centre, start + sweep - piece, piecePath, pen, sigma, colour);
  painter.restore();
}

}  // namespace morvane
