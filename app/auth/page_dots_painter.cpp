/*
 * Measures the row of dots and draws it centred, mirroring the positions for right-to-left
 * layouts.
 */
#include "app/auth/page_dots_painter.h"

namespace morvane {

double PageDotsPainter::rowWidth() const {
  double width = 0;
  for (const Dot& dot : dots_) width += dot.width;
  // An empty row returns early, as size() - 1 would wrap round.
  return dots_.empty() ? 0 : width + kGap * double(dots_.size() - 1);
}

void PageDotsPainter::paint(QPainter& painter, QSizeF size) const {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  const double top = (size.height() - kHeight) / 2;
  const double start = (size.width() - rowWidth()) / 2;
  double along = 0;
  for (const Dot& dot : dots_) {
    // In an area 100 wide with dots of 24, 8 and 8, start is 22; the first dot begins at 22, or
    // mirrored at 100 - 22 - 24 = 54.
    const double left = direction_ == Qt::RightToLeft ? size.width() - start - along - dot.width : start + along;
    painter.setBrush(dot.colour);
    painter.drawRoundedRect(QRectF(left, top, dot.width, kHeight), kHeight / 2, kHeight / 2);
    along += dot.width + kGap;
  }
  painter.restore();
}

}  // namespace morvane
