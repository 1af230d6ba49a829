/*
 * Computes tab and indicator rectangles from label widths, a size and a direction, with no widget
 * involved. Logical indices become screen slots in tabRect, and the other methods build on it, so
 * mirroring is handled in one place.
 */
#include "toolkit/ui/controls/tab_strip.h"

#include <algorithm>
#include <cmath>

#include "toolkit/ui/theme/lerp.h"

namespace toolkit::ui {

TabStrip::TabStrip(std::vector<double> labelWidths, QSizeF size, bool rightToLeft)
    : labelWidths_(std::move(labelWidths)), size_(size), rightToLeft_(rightToLeft) {}

QRectF TabStrip::tabRect(int index) const {
  if (index < 0 || index >= count()) return {};
  const double width = size_.width() / count();
  const int visual = rightToLeft_ ? count() - 1 - index : index;
  return {visual * width, 0, width, size_.height()};
}

int TabStrip::tabAt(QPointF point) const {
  for (int index = 0; index < count(); ++index) {
    // Edges count as inside, so a point on a shared border belongs to the lower index.
    if (tabRect(index).contains(point)) return index;
  }
  return -1;
}

QRectF TabStrip::indicatorUnder(int index) const {
  const QRectF tab = tabRect(index);
  // At least 24 wide, but not wider than the tab.
  const double width = std::min(tab.width(), std::max(kMinimumIndicatorWidth, labelWidths_[index]));
  return {tab.center().x() - width / 2, tab.bottom() - kIndicatorThickness, width,
          kIndicatorThickness};
}

QRectF TabStrip::indicatorRect(double position) const {
  if (count() == 0) return {};
  // Positions beyond the ends stop at the first or last tab, which also keeps the label lookup in
  // range.
  position = std::clamp(position, 0.0, double(count() - 1));
  const int from = int(std::floor(position));
  const int to = std::min(from + 1, count() - 1);
  const double t = position - from;
  const QRectF a = indicatorUnder(from);
  const QRectF b = indicatorUnder(to);
  // Moving both edges separately lets the width change smoothly between labels of different
  // lengths.
  const double left = lerp(a.left(), b.left(), t);
  const double right = lerp(a.right(), b.right(), t);
  return {left, a.top(), right - left, a.height()};
}

}  // namespace toolkit::ui
