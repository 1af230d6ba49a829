/*
 * Measures and paints a snack bar's panel. Both methods use the same font, paddings and text
 * flags, so text painted at the measured size wraps as it was measured; change them together.
 */
#include "toolkit/ui/overlay/snack_bar_painter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <utility>

namespace toolkit::ui {
namespace {

constexpr int kTextFlags = Qt::AlignLeading | Qt::AlignVCenter | Qt::TextWordWrap;

}  // namespace

SnackBarPainter::SnackBarPainter(QString text, QColor background, TextStyle textStyle, double cornerRadius)
    : text_(std::move(text)),
      background_(background),
      textStyle_(std::move(textStyle)),
      cornerRadius_(cornerRadius) {}

double SnackBarPainter::heightForWidth(double width) const {
  // At width 368 the text gets 368 - 32 = 336. The minimum of 1 keeps the measuring rectangle
  // valid when the panel is narrower than its padding.
  const double textWidth = std::max(1.0, width - 2 * kHorizontalPadding);
  // The huge height leaves the wrapped text unbounded, so the result is its natural height.
  const QRectF bounds = QFontMetricsF(textStyle_.font())
                            .boundingRect(QRectF(0, 0, textWidth, 1e6), kTextFlags, text_);
  return bounds.height() + 2 * kVerticalPadding;
}

void SnackBarPainter::paint(QPainter& painter, QSizeF size) const {
  // Saved and restored so the caller's font, pen and render hints come back unchanged.
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath panel;
  panel.addRoundedRect(QRectF(QPointF(0, 0), size), cornerRadius_, cornerRadius_);
  painter.fillPath(panel, background_);
  painter.setFont(textStyle_.font());
  painter.setPen(textStyle_.colour);
  const QRectF textArea(kHorizontalPadding, kVerticalPadding, size.width() - 2 * kHorizontalPadding,
                        size.height() - 2 * kVerticalPadding);
  painter.drawText(textArea, kTextFlags, text_);
  painter.restore();
}

}  // namespace toolkit::ui
