/*
 * Places two pictures for a progress value, drawing the upper page last. A negative width mirrors
 * the slides without separate right-to-left code.
 */
#include "toolkit/ui/navigation/page_transition_painter.h"

#include <QPainter>
#include <utility>

namespace toolkit::ui {

PageTransitionPainter::PageTransitionPainter(QPixmap from, QPixmap to, NavigationKind kind, double t,
                                             Qt::LayoutDirection direction)
    : from_(std::move(from)),
      to_(std::move(to)),
      kind_(kind),
      t_(t),
      towardsTrailing_(direction == Qt::RightToLeft ? -1 : 1) {}

void PageTransitionPainter::paint(QPainter& painter, QSizeF size) const {
  // At width 200 and t 0.5, a push draws the old page at x -25 and the new one at 100; right to
  // left, at 25 and -100.
  const double width = size.width() * towardsTrailing_;
  painter.save();
  switch (kind_) {
    case NavigationKind::Push:
      painter.drawPixmap(QPointF(-kDrift * width * t_, 0), from_);
      painter.drawPixmap(QPointF(width * (1 - t_), 0), to_);
      break;
    case NavigationKind::Pop:
      painter.drawPixmap(QPointF(-kDrift * width * (1 - t_), 0), to_);
      painter.drawPixmap(QPointF(width * t_, 0), from_);
      break;
    case NavigationKind::Go:
      painter.drawPixmap(QPointF(0, 0), from_);
      // Undone by restore(), so the caller's painter keeps its opacity.
      painter.setOpacity(t_);
      painter.drawPixmap(QPointF(0, 0), to_);
      break;
  }
  painter.restore();
}

}  // namespace toolkit::ui
