/*
 * Draws a load figure over a bar along the bottom edge, both in the colour that belongs to the
 * load. The full track is painted first and the filled part over it.
 */
#include "app/servers/load_gauge_painter.h"

#include <algorithm>
#include <cmath>

#include "app/servers/location_figures.h"

namespace morvane {

void LoadGaugePainter::paint(QPainter& painter, QSizeF size) const {
  const QColor colour = loadColour(percent);
  const QRectF bar(0, size.height() - kBarHeight, size.width(), kBarHeight);
  const QRectF textBox(0, 0, size.width(), bar.top() - 2);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setFont(font);
  painter.setPen(colour);
  painter.drawText(textBox, Qt::AlignHCenter | Qt::AlignBottom, loadText(percent));

  painter.setPen(Qt::NoPen);
  painter.setBrush(track);
  painter.drawRoundedRect(bar, kBarHeight / 2, kBarHeight / 2);
  // A gauge is not mirrored: it fills from the left in every direction.
  const double fraction = std::isnan(percent) ? 0.0 : std::clamp(percent / 100.0, 0.0, 1.0);
  // The fraction is 0 for NaN, which std::clamp alone would let through. At 50 percent a 40 wide
  // bar is filled for 20, and at 150 it is just full.
  if (fraction > 0) {
    painter.setBrush(colour);
    painter.drawRoundedRect(QRectF(bar.topLeft(), QSizeF(bar.width() * fraction, bar.height())), kBarHeight / 2,
                            kBarHeight / 2);
  }
  painter.restore();
}

bool LoadGaugePainter::shouldRepaint(const LoadGaugePainter& old) const {
  // NaN is not equal to itself, so without the second test two unknown loads would count as a
  // change.
  const bool samePercent = percent == old.percent || (std::isnan(percent) && std::isnan(old.percent));
  return !samePercent || track != old.track || font != old.font;
}

}  // namespace morvane
