/*
 * Draws a round gauge from the painter's fields, which it only reads. fraction decides which ticks
 * are lit and where the white head sits, first and second give the colour range, active adds the
 * particles and running adds a turning trail. The order of drawing is the stacking order: ring,
 * ticks, particles, head, trail. Every part is placed by angle and radius around the canvas
 * centre, so the ticks and the head share one start and sweep.
 */
#include "app/speedtest/speed_gauge_painter.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <numbers>

#include "app/speedtest/colour_opacity.h"
#include "toolkit/ui/paint/blurred_disc.h"
#include "toolkit/ui/paint/blurred_mask_cache.h"
#include "toolkit/ui/theme/lerp.h"

namespace morvane {
namespace {

constexpr double pi = std::numbers::pi;

// Angles are in radians and grow clockwise from the right, because the canvas's y axis points
// down: a quarter turn is straight below the centre.
QPointF polar(QPointF centre, double radius, double angle) {
  return centre + QPointF(radius * std::cos(angle), radius * std::sin(angle));
}

QColor alpha(QColor colour, int value) {
  colour.setAlpha(value);
  return colour;
}

// Colours between the two phase colours in steps of 1/32, so the tinted
// masks of moving particles stay few; the step is below what an eye sees.
QColor steppedLerp(const QColor& first, const QColor& second, double t) {
  // For example, 0.51 x 32 = 16.32 rounds to 16 and gives the same colour as 0.5, while 0.52 gives
  // 17 / 32.
  return toolkit::ui::lerp(first, second, std::round(t * 32) / 32);
}

// A tick's glow is one of two blurred lines that only turn: their masks lie
// along the x axis and are made once.
void paintTickGlow(QPainter& painter, QPointF centre, double inner, double outer, double angle, double width,
                   const QColor& colour) {
  QPainterPath line(QPointF(inner, 0));
  line.lineTo(outer, 0);
  painter.save();
  painter.translate(centre);
  // QPainter turns in degrees, also clockwise, so the line along the x axis lands exactly on the
  // tick at this angle.
  painter.rotate(angle * 180 / pi);
  toolkit::ui::BlurredMaskCache::paint(painter, line, QPen(Qt::black, width, Qt::SolidLine, Qt::RoundCap), 6, colour);
  painter.restore();
}

}  // namespace

void SpeedGaugePainter::paint(QPainter& painter, QSizeF size) const {
  const QPointF c(size.width() / 2, size.height() / 2);
  // Keeps 10 free at the sides, enough for the thin ring at R + 4. The width alone sets the
  // radius.
  const double R = size.width() / 2 - 10;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);

  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(colourAtOpacity(first, 0.10), 1));
  painter.drawEllipse(c, R + 4, R + 4);

  for (int j = 0; j < kTicks; ++j) {
    // Runs from 0 at the first tick to exactly 1 at the last, so a full fraction lights them all.
    const double t = double(j) / (kTicks - 1);
    const double angle = (kStartDegrees + kSweepDegrees * t) * pi / 180;
    const bool major = j % 8 == 0;
    const double inner = R - (major ? 20 : 12);
    const QPointF from = polar(c, inner, angle);
    const QPointF to = polar(c, R, angle);
    // Nothing is passed at no rate at all, not even the first tick.
    if (fraction <= 0 || t > fraction) {
      painter.setPen(QPen(alpha(Qt::white, major ? 46 : 20), major ? 3 : 2, Qt::SolidLine, Qt::RoundCap));
      painter.drawLine(from, to);
      continue;
    }
    const QColor colour = toolkit::ui::lerp(first, second, t);
    const double width = major ? 4 : 3;
    // Only lit ticks get here, so the glow marks the last stretch below the head: at a fraction of
    // 0.5, the ticks above 0.44 and up to 0.5.
    if (t > fraction - 0.06) paintTickGlow(painter, c, inner, R, angle, width + 4, alpha(colour, 153));
    painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(from, to);
  }

  if (active) {
    painter.setPen(Qt::NoPen);
    for (const GaugeParticle& particle : particles) {
      // Distance 0 lies 86 from the centre and distance 1 lies 6 inside the ticks' outer ends.
      const QPointF p = polar(c, 86 + (R - 6 - 86) * particle.distance, particle.angle);
      // The sine is 0 at both ends of the way and 1 in the middle, so a particle fades in and out
      // instead of popping.
      const double b = std::sin(particle.distance * pi);
      toolkit::ui::paintBlurredDisc(painter, p, 2.4, 4,
                                    alpha(steppedLerp(first, second, particle.distance), int(std::lround(b * 0.65 * 255))));
      painter.setBrush(alpha(Qt::white, int(std::lround(b * 0.9 * 255))));
      painter.drawEllipse(p, 1.0, 1.0);
    }
  }

  if (fraction > 0) {
    // Uses the exact fraction, so the head glides between ticks while these light up one by one.
    const QPointF head = polar(c, R - 8, (kStartDegrees + kSweepDegrees * fraction) * pi / 180);
    // The glow's radius breathes from 9 to 11 as the pulse goes from 0 to 1.
    toolkit::ui::paintBlurredDisc(painter, head, 9 + 2 * pulse, 8,
                                  colourAtOpacity(steppedLerp(first, second, fraction), 0.5));
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawEllipse(head, 4.0, 4.0);
  }

  if (running) {
    // Sixteen short strokes spread over less than 0.7 radians, from invisible to 15 / 16 x 0.5,
    // about 0.47 opacity, so the trail brightens clockwise. A spin of 1 is a whole turn, so
    // wrapping from 1 to 0 shows no jump.
    for (int j = 0; j < 16; ++j) {
      const double angle = spin * 2 * pi + j / 16.0 * 0.7;
      painter.setPen(QPen(colourAtOpacity(first, j / 16.0 * 0.5), 3, Qt::SolidLine, Qt::RoundCap));
      painter.drawLine(polar(c, R - 6, angle), polar(c, R, angle));
    }
  }
  painter.restore();
}

}  // namespace morvane
