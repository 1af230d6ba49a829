/*
 * Draws icons as text: a code point becomes a one-character string, set in the icon font and
 * centred in a box.
 */
#include "toolkit/ui/controls/glyph.h"

#include <QPainter>
#include <cmath>

#include "toolkit/ui/theme/bundled_fonts.h"

namespace toolkit::ui {

QString Glyph::text() const {
  const char32_t point = codePoint;
  return QString::fromUcs4(&point, 1);
}

QFont glyphFont(double size) {
  QFont font(fonts::materialIcons);
  // Qt accepts only pixel sizes above zero, so tiny or negative sizes become 1.
  font.setPixelSize(std::max(1, int(std::lround(size))));
  // Icon glyphs are drawn as shapes: no hinting that would shift them.
  font.setHintingPreference(QFont::PreferNoHinting);
  return font;
}

void paintGlyph(QPainter& painter, const QRectF& box, Glyph glyph, double size, const QColor& colour,
                bool mirrored) {
  if (glyph.isNull()) return;
  painter.save();
  if (mirrored) {
    // Together these map x to twice the centre minus x, a flip in place: with the centre at 20, 15
    // lands on 25.
    painter.translate(box.center().x() * 2, 0);
    painter.scale(-1, 1);
  }
  painter.setFont(glyphFont(size));
  painter.setPen(colour);
  painter.drawText(box, Qt::AlignCenter, glyph.text());
  painter.restore();
}

}  // namespace toolkit::ui
