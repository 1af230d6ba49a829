/*
 * Draws the logo in layers: first the disc with its glow if onDisc is set, then the picture or,
 * without one, the glyph.
 */
#include "app/components/shield_logo_painter.h"

#include "app/components/component_colours.h"
#include "app/components/logo_disc.h"

namespace morvane {

void paintFittedImage(QPainter& painter, const QRectF& box, const QImage& image) {
  if (image.isNull()) return;
  QSizeF fitted = QSizeF(image.size()).scaled(box.size(), Qt::KeepAspectRatio);
  QRectF target(QPointF(), fitted);
  target.moveCenter(box.center());
  painter.save();
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(target, image);
  painter.restore();
}

void ShieldLogoPainter::paint(QPainter& painter, QSizeF size) const {
  QRectF logo(0, 0, logoSize, logoSize);
  // With a logo of 100 in an area of 128 the square runs from 14 to 114.
  logo.moveCenter(QRectF(QPointF(), size).center());
  QRectF content = logo;
  if (onDisc) {
    paintLogoDisc(painter, logo, logoSize * kGlowFraction);
    // Only the picture uses this inset box; the glyph keeps the full logo square.
    content = logoDiscContent(logo);
  }
  if (!image.isNull()) {
    paintFittedImage(painter, content, image);
    return;
  }
  toolkit::ui::paintGlyph(painter, logo, kShieldGlyph, logoSize * kGlyphFraction, component_colours::shield);
}

}  // namespace morvane
