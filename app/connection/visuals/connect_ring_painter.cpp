/*
 * Paints the ring from back to front: the still parts, the decorations of the connected state, the
 * ripples, the busy arc and last the inner ring. Parts that keep their shape are drawn once into
 * cached pictures, whose keys name what they depend on, and are then blitted, turned or faded; the
 * rest is stroked anew each frame. Spin, orbit and ripple are shares of a full cycle, and angles
 * are radians that grow clockwise from the right, as y points down. The helpers leave their own
 * pen and brush on the painter, so each sets what it needs before drawing.
 */
#include "app/connection/visuals/connect_ring_painter.h"

#include <QPainter>
#include <QPixmapCache>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "app/connection/visuals/ring_geometry.h"
#include "app/connection/visuals/ring_glow.h"
#include "toolkit/ui/paint/blurred_disc.h"
#include "toolkit/ui/paint/blurred_mask_cache.h"
#include "toolkit/ui/paint/cached_layer.h"
#include "toolkit/ui/paint/circle_outlines.h"

namespace morvane {
namespace {

// Brings value into the range from 0 up to period, which must be positive. std::fmod keeps the
// sign of its first argument, so a negative remainder is lifted by one period: -0.5 with period 2
// gives 1.5.
double wrap(double value, double period) {
  const double wrapped = std::fmod(value, period);
  return wrapped < 0 ? wrapped + period : wrapped;
}

// The round caps reach half the width beyond both ends of the arc.
void strokeArc(QPainter& painter, QPointF centre, double radius, double start, double sweep, const QBrush& brush,
               double width) {
  painter.setPen(QPen(brush, width, Qt::SolidLine, Qt::RoundCap));
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(arcPath(centre, radius, start, sweep));
}

// Draws glow, bar, blurred disc and white dot in that order, so that the dot stays on top. A sweep
// of 130 degrees, half the track, puts the head at 140 + 130 = 270 degrees, the top of the ring.
// The head is drawn even for a sweep of 0, so callers leave out an empty bar themselves.
void paintBar(QPainter& painter, QPointF centre, double sweep, const QColor& c) {
  const double start = radians(ConnectRingPainter::kTrackStartDegrees);
  RingGlow{.radius = ConnectRingPainter::kRadius, .width = 22, .sigma = 8}.paint(painter, centre, start, sweep,
                                                                                  withOpacity(c, 0.35));
  strokeArc(painter, centre, ConnectRingPainter::kRadius, start, sweep,
            sweepGradient(centre, start, start + sweep, withOpacity(c, 0.6), c), 12);
  const QPointF head = pointOnCircle(centre, ConnectRingPainter::kRadius, start + sweep);
  toolkit::ui::paintBlurredDisc(painter, head, 7, 4, c);
  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::white);
  painter.drawEllipse(head, 6, 6);
}

// Ticks and trails are drawn one by one: Qt hands the spans of a larger
// shape, as of all of them in one path, to its thread pool, at a cost far
// above the strokes' own.
void paintTicks(QPainter& painter, QPointF centre, double head, const QColor& c) {
  const double R = ConnectRingPainter::kRadius;
  const QPen faint(withAlpha(c, int(std::lround(255 * 0.1))), 2, Qt::SolidLine, Qt::RoundCap);
  for (int k = 0; k < ConnectRingPainter::kTicks; ++k) {
    const double angle = double(k) / ConnectRingPainter::kTicks * kTurn;
    // How far the head has passed this tick. A tick just ahead of the head comes out at almost a
    // full turn and so stays unlit.
    const double behind = wrap(head - angle, kTurn);
    // Falls from 1 at the head to 0 at the reach of 1.2 radians. A tick 0.6 behind gets o = 0.5,
    // hence alpha 255 * 0.525, rounded to 134, and an outer end at radius 143.5 instead of 141.
    const double o = std::max(0.0, 1 - behind / ConnectRingPainter::kLitTickReach);
    const int alpha = int(std::lround(255 * std::min(1.0, o * 0.85 + 0.1)));
    painter.setPen(o <= 0 ? faint : QPen(withAlpha(c, alpha), 2, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(pointOnCircle(centre, R + 16, angle), pointOnCircle(centre, 141 + 5 * o, angle));
  }
}

// Ten sparks stand 36 degrees apart and turn together with orbit. The trails come first and share
// one pen; the white discs then cover their leading ends.
void paintSparks(QPainter& painter, QPointF centre, double orbit, const QColor& c) {
  constexpr double kOrbitRadius = 118;
  constexpr double kTrail = 0.22;
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(withAlpha(c, 71), 2.2, Qt::SolidLine, Qt::RoundCap));
  for (int j = 0; j < ConnectRingPainter::kSparks; ++j) {
    const double t = (double(j) / ConnectRingPainter::kSparks + orbit) * kTurn;
    // The arc ends at the spark and begins 0.22 radians behind it, about 26 pixels at this radius.
    painter.drawPath(arcPath(centre, kOrbitRadius, t - kTrail, kTrail));
  }
  for (int j = 0; j < ConnectRingPainter::kSparks; ++j) {
    const double t = (double(j) / ConnectRingPainter::kSparks + orbit) * kTurn;
    toolkit::ui::paintBlurredDisc(painter, pointOnCircle(centre, kOrbitRadius, t), 2.6, 2, Qt::white);
  }
}

// The comet is one shape that only turns: its blurred mask, shaded by its
// sweep gradient in its own frame (head at angle 0), is made once per colour.
void paintComet(QPainter& painter, QPointF centre, double head, const QColor& c) {
  constexpr double kRadius = 136;
  constexpr double kSigma = 2;
  const double length = radians(38);
  const QPainterPath arc = arcPath({0, 0}, kRadius, -length, length);
  const QPen pen(Qt::black, 3, Qt::SolidLine, Qt::RoundCap);
  const double ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
  const toolkit::ui::BlurredMask mask = toolkit::ui::BlurredMaskCache::mask(arc, pen, kSigma, ratio);
  // The mask's cache key stands for its pixels, so a mask for another device pixel ratio gets a
  // shaded picture of its own.
  const QString key = QStringLiteral("morvane.comet:%1/%2").arg(mask.pixmap.cacheKey()).arg(c.rgba64(), 0, 16);
  QPixmap shaded;
  if (!QPixmapCache::find(key, &shaded)) {
    QImage image = mask.pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    {
      // The inner block ends this painter before the image is moved into the pixmap; an image must
      // not be moved away while it is being painted on.
      QPainter shade(&image);
      // SourceIn keeps the blurred shape's alpha and takes the colour from the gradient, scaled by
      // that alpha.
      shade.setCompositionMode(QPainter::CompositionMode_SourceIn);
      // Shifts the arc's own coordinates onto the image, so that the gradient turns about the
      // circle's centre and not the image's corner.
      shade.translate(-mask.origin);
      shade.fillRect(QRectF(mask.origin, image.deviceIndependentSize()),
                     sweepGradient({0, 0}, -length, 0, withAlpha(c, 0), c));
    }
    shaded = QPixmap::fromImage(std::move(image));
    // The picture is drawn from the local copy below, so it appears even if the cache does not
    // keep it.
    QPixmapCache::insert(key, shaded);
  }
  painter.save();
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.translate(centre);
  // The head lies at angle 0 in the picture, so turning by the head's angle puts it in place.
  // QPainter takes degrees here.
  painter.rotate(degrees(head));
  painter.drawPixmap(mask.origin, shaded);
  painter.restore();
}

// Two ripples run half a cycle apart, growing and fading with their phase. Idle with ripple 0.3,
// the phases are 0.3 and 0.8, the radii 150.2 and 167.2 and the alphas 0.245 and 0.07.
void paintRipples(QPainter& painter, QPointF centre, double ripple, bool idle, const QColor& c) {
  std::vector<toolkit::ui::CircleOutline> ripples;
  for (int j = 0; j < 2; ++j) {
    const double phase = wrap(ripple + j * 0.5, 1);
    const double alpha = (1 - phase) * (idle ? 0.35 : 0.25);
    if (alpha <= 0.01) continue;
    ripples.push_back({.radius = 140 + phase * (idle ? 34 : 24),
                       .width = idle ? 2.0 : 1.5,
                       .colour = withAlpha(c, int(std::lround(alpha * 255)))});
  }
  toolkit::ui::paintCircleOutlines(painter, centre, ripples);
}

// Uses 16 bits per channel, alpha included, so colours that differ only in opacity get different
// keys.
QString colourKey(const QColor& colour) { return QString::number(colour.rgba64(), 16); }

QString sizeKey(QSizeF size) { return QStringLiteral("%1x%2").arg(size.width()).arg(size.height()); }

void paintTrack(QPainter& painter, QPointF centre, const QColor& trackColour) {
  strokeArc(painter, centre, ConnectRingPainter::kRadius, radians(ConnectRingPainter::kTrackStartDegrees),
            radians(ConnectRingPainter::kTrackSweepDegrees), trackColour, 10);
}

constexpr double kInner = 88;

void paintInnerGlow(QPainter& painter, QPointF centre, const QColor& c, bool connected) {
  QRadialGradient innerGlow(centre, kInner);
  // The glow fades to nothing exactly at the edge of the circle, so no rim shows.
  innerGlow.setColorAt(0, withOpacity(c, connected ? 0.12 : 0.04));
  innerGlow.setColorAt(1, withAlpha(c, 0));
  painter.setPen(Qt::NoPen);
  painter.setBrush(innerGlow);
  painter.drawEllipse(centre, kInner, kInner);
}

void paintInnerRing(QPainter& painter, QPointF centre, const QColor& c) {
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(c, 1));
  painter.drawEllipse(centre, kInner, kInner);
}

// A picture of one part on the whole canvas, antialiased as the ring is.
void paintLayer(QPainter& painter, const QString& key, QSizeF size, const std::function<void(QPainter&)>& draw) {
  // A picture kept under the key is used again, so the key must name everything that draw depends
  // on.
  toolkit::ui::paintCachedLayer(painter, key, size, [&](QPainter& layer) {
    layer.setRenderHint(QPainter::Antialiasing);
    draw(layer);
  });
}

// The track, the bar and the inner glow stay put between the frames of one
// state and lie under everything else (the decorations, ripples and busy arc
// lie outside the inner glow): drawn once into pictures, they are only
// blitted. While the progress moves, the bar is drawn anew every frame.
void paintStill(const ConnectRingPainter& ring, QPainter& painter, QSizeF size) {
  const QPointF centre(size.width() / 2, size.height() / 2);
  const QString colours = colourKey(ring.colour) + QLatin1Char('/') + colourKey(ring.trackColour);
  // Seventeen significant digits tell any two doubles apart, so even the smallest step in progress
  // makes a new key.
  const QString key = QStringLiteral("morvane.ring.still:%1/%2/%3/%4")
                          .arg(sizeKey(size), colours)
                          .arg(ring.connected)
                          .arg(ring.progress, 0, 'g', 17);
  // A progress seen on two frames in a row is at rest: worth a picture. A
  // moving one would leave a picture per frame in the cache.
  static QString previousKey;
  // With progress 0.3, 0.4, 0.4 on three frames, only the third is at rest. The previous key is
  // shared by all rings, so only paints that directly follow each other count.
  const bool atRest = key == previousKey;
  previousKey = key;
  const auto paintBarOn = [&](QPainter& on) {
    // Without this, a ring at 0 would still show the white head at the start of the track.
    if (ring.progress <= 0) return;
    paintBar(on, centre, ring.progress * radians(ConnectRingPainter::kTrackSweepDegrees), ring.colour);
  };
  if (atRest) {
    // Same order as in the moving case below, so that switching to the picture does not change the
    // look.
    paintLayer(painter, key, size, [&](QPainter& layer) {
      paintTrack(layer, centre, ring.trackColour);
      paintBarOn(layer);
      paintInnerGlow(layer, centre, ring.colour, ring.connected);
    });
    return;
  }
  // Neither progress nor state is in this key, so one track picture serves a whole animation.
  paintLayer(painter, QStringLiteral("morvane.ring.track:%1/%2").arg(sizeKey(size), colourKey(ring.trackColour)), size,
             [&](QPainter& layer) { paintTrack(layer, centre, ring.trackColour); });
  paintBarOn(painter);
  paintLayer(
      painter,
      QStringLiteral("morvane.ring.inner:%1/%2/%3").arg(sizeKey(size), colourKey(ring.colour)).arg(ring.connected),
      size, [&](QPainter& layer) { paintInnerGlow(layer, centre, ring.colour, ring.connected); });
}

}  // namespace

void ConnectRingPainter::paint(QPainter& painter, QSizeF size) const {
  const QPointF centre(size.width() / 2, size.height() / 2);
  const QColor& c = colour;
  // The hint and the opacity set below must not leak to the caller, hence the restore at the end.
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);

  paintStill(*this, painter, size);

  if (connected) {
    const double head = spin * kTurn;
    paintTicks(painter, centre, head, c);
    paintSparks(painter, centre, orbit, c);
    paintComet(painter, centre, head, c);
  }

  // Idle means neither connected nor busy; only then do the ripples take their wider, stronger
  // form.
  paintRipples(painter, centre, ripple, !connected && !busy, c);

  if (busy) {
    const double u = spin * kTurn;
    const double sweep = radians(80);
    // Clear at the trailing end u and strongest at the leading end, 80 degrees further on, so the
    // arc seems to pull a tail.
    strokeArc(painter, centre, 126, u, sweep, sweepGradient(centre, u, u + sweep, withAlpha(c, 0), withOpacity(c, 0.7)),
              2.5);
  }

  // The inner ring's picture in full colour, faded by the ripple.
  painter.setOpacity(painter.opacity() * (18 + 5 * ripple) / 100);
  // The fade, from 0.18 at ripple 0 to 0.23 at ripple 1, sits in the painter's opacity and not in
  // the key, so one opaque picture serves every frame.
  paintLayer(painter, QStringLiteral("morvane.ring.innerRing:%1/%2").arg(sizeKey(size), colourKey(withOpacity(c, 1))),
             size, [&](QPainter& layer) { paintInnerRing(layer, centre, withOpacity(c, 1)); });
  painter.restore();
}

// Compares exactly, so any step of an animation counts. A change of busy or trackColour alone
// answers false.
bool ConnectRingPainter::shouldRepaint(const ConnectRingPainter& old) const {
  return progress != old.progress || ripple != old.ripple || spin != old.spin || orbit != old.orbit ||
         colour != old.colour || connected != old.connected;
}

}  // namespace morvane
