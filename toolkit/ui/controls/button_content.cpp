/*
 * Measures a glyph and text as one block and paints it centred, with the text alone giving way
 * when the area is too narrow.
 */
#include "toolkit/ui/controls/button_content.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>

namespace toolkit::ui {

double ButtonContent::width() const {
  const double textWidth = QFontMetricsF(font).horizontalAdvance(text);
  if (glyph.isNull()) return textWidth;
  // A glyph of 18 and a text 40 wide make 18 + 8 + 40 = 66; without text no gap is counted.
  return glyphSize + (text.isEmpty() ? 0 : kGap + textWidth);
}

double ButtonContent::textHeight() const { return QFontMetricsF(font).height(); }

void ButtonContent::paint(QPainter& painter, const QRectF& area) const {
  // In an area 50 wide, those 66 are cut to 50, which leaves 50 - 26 = 24 for the text, so it is
  // elided.
  const double contentWidth = std::min(width(), area.width());
  const QRectF content(area.center().x() - contentWidth / 2, area.top(), contentWidth,
                       area.height());
  const bool mirrored = direction == Qt::RightToLeft;
  QRectF textBox = content;
  if (!glyph.isNull()) {
    const QRectF glyphBox(mirrored ? content.right() - glyphSize : content.left(), content.top(),
                          glyphSize, content.height());
    paintGlyph(painter, glyphBox, glyph, glyphSize, colour);
    const double taken = glyphSize + kGap;
    textBox = mirrored ? content.adjusted(0, 0, -taken, 0) : content.adjusted(taken, 0, 0, 0);
  }
  if (text.isEmpty() || textBox.width() <= 0) return;
  painter.save();
  painter.setFont(font);
  painter.setPen(colour);
  const QString shown = QFontMetricsF(font).elidedText(text, Qt::ElideRight, textBox.width());
  painter.drawText(textBox, Qt::AlignCenter, shown);
  painter.restore();
}

}  // namespace toolkit::ui
