#pragma once

#include <QPixmap>
#include <QSizeF>
#include <Qt>

#include "toolkit/ui/navigation/navigator.h"

class QPainter;

namespace toolkit::ui {

// One frame of a page change, drawn from pictures of the page before and
// after. A push slides the new page in from the trailing edge over the old
// one, which drifts a little towards the leading edge; a pop does the
// reverse; a go cross-fades. Mirrored in a right-to-left layout.
class PageTransitionPainter {
 public:
  // How far the page below drifts, as a share of the width.
  static constexpr double kDrift = 0.25;

  // `t` runs from 0 (only `from` shows) to 1 (only `to` shows), on its curve.
  PageTransitionPainter(QPixmap from, QPixmap to, NavigationKind kind, double t,
                        Qt::LayoutDirection direction);

  void paint(QPainter& painter, QSizeF size) const;

 private:
  QPixmap from_;
  QPixmap to_;
  NavigationKind kind_;
  double t_;
  double towardsTrailing_;  // +1 left to right, -1 right to left
};

}  // namespace toolkit::ui
