/*
 * Drawing helpers shared by the speed test's widgets: they mirror left-to-right geometry for
 * right-to-left layouts, and paint the glass panes and gradient discs. A box and the alignment of
 * the text in it are mirrored separately, so callers pass both through placed.
 */
#include "app/speedtest/speed_look.h"

#include <QPainter>
#include <QPainterPath>

#include "app/speedtest/speed_test_colours.h"

namespace morvane {

QString formatMilliseconds(std::optional<int> milliseconds) {
  return milliseconds ? QString::number(*milliseconds) : QStringLiteral("—");
}

QColor glowOf(QColor colour, double opacity) {
  colour.setAlphaF(float(opacity));
  return colour;
}

QRectF placed(const QRectF& box, double width, Qt::LayoutDirection direction) {
  if (direction == Qt::LeftToRight) return box;
  // The old right edge sets the new left one: in a width of 100, a box from 10 to 30 moves to 70
  // to 90.
  return {width - box.right(), box.top(), box.width(), box.height()};
}

Qt::Alignment placed(Qt::Alignment alignment, Qt::LayoutDirection direction) {
  // Centred alignments have no side to swap and return unchanged; below, the vertical flags are
  // kept.
  if (direction == Qt::LeftToRight || !(alignment & (Qt::AlignLeft | Qt::AlignRight))) return alignment;
  return (alignment & ~(Qt::AlignLeft | Qt::AlignRight)) | ((alignment & Qt::AlignLeft) ? Qt::AlignRight : Qt::AlignLeft);
}

void paintLabelledDisc(QPainter& painter, const QRectF& disc, std::pair<QColor, QColor> colours, const QFont& font,
                       const QString& text) {
  QLinearGradient fill(disc.topLeft(), disc.bottomRight());
  fill.setColorAt(0, colours.first);
  fill.setColorAt(1, colours.second);
  // Pen, brush and font stay changed after this call, unlike in paintFrostedGlass, which restores
  // the painter.
  painter.setPen(Qt::NoPen);
  painter.setBrush(fill);
  painter.drawEllipse(disc);
  painter.setFont(font);
  painter.setPen(Qt::white);
  painter.drawText(disc, Qt::AlignCenter, text);
}

void paintFrostedGlass(QPainter& painter, const QPainterPath& glass) {
  painter.save();
  painter.setPen(QPen(speed_colours::white(0.08), 1));
  painter.setBrush(speed_colours::white(0.04));
  painter.drawPath(glass);
  painter.restore();
}

QPainterPath frostedGlass(const QRect& rect, double radius) {
  QPainterPath glass;
  glass.addRoundedRect(QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
  return glass;
}

}  // namespace morvane
