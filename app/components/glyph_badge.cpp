/*
 * Draws a glyph over an optional filled circle, in a widget whose fixed size comes from the same
 * look that it paints.
 */
#include "app/components/glyph_badge.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "toolkit/ui/controls/accessible_controls.h"

namespace morvane {

GlyphBadge::GlyphBadge(const Look& look, QWidget* parent) : QWidget(parent), look_(look) {
  // The larger of the two, rounded up so that neither is cut: a glyph of 48 in a circle of 95.5
  // gives a side of 96.
  const int side = int(std::ceil(std::max(look_.glyphSize, look_.circleDiameter)));
  setFixedSize(side, side);
  setFocusPolicy(Qt::NoFocus);
  toolkit::ui::markDecorative(this);
}

void GlyphBadge::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF area(rect());
  if (look_.circleDiameter > 0) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(look_.circleColour);
    painter.drawEllipse(area.center(), look_.circleDiameter / 2, look_.circleDiameter / 2);
  }
  const QRectF box(area.center() - QPointF(look_.glyphSize, look_.glyphSize) / 2,
                   QSizeF(look_.glyphSize, look_.glyphSize));
  toolkit::ui::paintGlyph(painter, box, look_.glyph, look_.glyphSize, look_.colour);
}

}  // namespace morvane
