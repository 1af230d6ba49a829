/*
 * Draws text centred by its font metrics, with a blurred copy of its outline underneath as the
 * glow; both share one baseline, so they line up.
 */
#include "app/connection/home/home_text.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <algorithm>
#include <cmath>

#include "toolkit/ui/paint/blurred_mask_cache.h"
#include "toolkit/ui/theme/theme_host.h"

namespace morvane {

QFont homeFont(const QWidget* widget, const QString& family, double size, int weight) {
  const toolkit::ui::ThemeHost* host = toolkit::ui::ThemeHost::of(widget);
  QFont font(family);
  // Without a theme host the scale is 1. The floor of 1 is there because Qt rejects a pixel size
  // of zero; 13 at a scale of 1.2 gives 15.6, so 16.
  font.setPixelSize(std::max(1, int(std::lround(size * (host ? host->textScale() : 1)))));
  font.setWeight(QFont::Weight(weight));
  return font;
}

void paintGlowingText(QPainter& painter, const QRectF& box, const QString& text, const QFont& font,
                      const QColor& colour, double glowSigma) {
  if (text.isEmpty()) return;
  const QFontMetricsF metrics(font);
  // The path at the origin, so the cached glow keeps one key wherever it goes.
  QPainterPath path;
  path.addText(QPointF(0, 0), font, text);
  // With ascent 12, descent 4 and a centre at y 50 the baseline is 54, so the text fills 42 to 58.
  const QPointF baseline(box.center().x() - metrics.horizontalAdvance(text) / 2,
                         box.center().y() + (metrics.ascent() - metrics.descent()) / 2);
  painter.save();
  painter.translate(baseline);
  QColor glow = colour;
  glow.setAlphaF(0.55 * colour.alphaF());
  toolkit::ui::BlurredMaskCache::paint(painter, path, Qt::NoPen, glowSigma, glow);
  painter.restore();
  painter.setFont(font);
  painter.setPen(colour);
  painter.drawText(baseline, text);
}

}  // namespace morvane
