/*
 * Draws a focus highlight from the values its widget fills in: first an optional blurred glow,
 * clipped to the area outside the box, then a rounded border just within the box's edge. Neither
 * is drawn while shown is 0.
 */
#include "app/components/focus_border.h"

#include <QPainterPath>

#include "toolkit/ui/paint/blurred_mask_cache.h"
#include "toolkit/ui/paint/gaussian_glow.h"

namespace morvane {

void FocusBorderPainter::paint(QPainter& painter) const {
  if (shown <= 0) return;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  if (glowBlur > 0 && glowOpacity > 0) {
    QPainterPath glow;
    const QRectF spread = box.adjusted(-glowSpread, -glowSpread, glowSpread, glowSpread);
    glow.addRoundedRect(spread, radius + glowSpread, radius + glowSpread);
    QColor tint = colour;
    tint.setAlphaF(float(glowOpacity));
    // Only outside the box: the child draws inside it.
    QPainterPath inside;
    inside.addRoundedRect(box, radius, radius);
    QPainterPath outside;
    // Leaves three blur radii for the glow to fade out: blur 20 and spread 2 reach 62 beyond the
    // box.
    outside.addRect(spread.adjusted(-3 * glowBlur, -3 * glowBlur, 3 * glowBlur, 3 * glowBlur));
    painter.setClipPath(outside.subtracted(inside));
    painter.setOpacity(shown);
    toolkit::ui::BlurredMaskCache::paint(painter, glow, Qt::NoPen, toolkit::ui::sigmaForBlurRadius(glowBlur), tint);
    // The border carries shown in its own alpha, so leaving the opacity set would fade it twice.
    painter.setOpacity(1);
    painter.setClipping(false);
  }
  QColor line = colour;
  line.setAlphaF(float(colour.alphaF() * shown));
  painter.setPen(QPen(line, width));
  painter.setBrush(Qt::NoBrush);
  // A pen is centred on its path, so moving in by half its width keeps the outer edge on the box:
  // width 3 gives an inset of 1.5 and turns radius 12 into 10.5.
  const double half = width / 2;
  painter.drawRoundedRect(box.adjusted(half, half, -half, -half), radius - half, radius - half);
  painter.restore();
}

}  // namespace morvane
